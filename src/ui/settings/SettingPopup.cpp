/*
 * Drives the settings popup: volume sliders, vibration switch, language list and, when opened
 * during play, the retry and home buttons. Start connects the widgets, while each OnEnable reloads
 * what they show from AudioSettings and LanguageChoice and decides from the game's state whether
 * the play buttons appear. Home and retry may first show a full-screen ad, and the rest then runs
 * in its callback. resumeOnClose is set before each Pop and says whether play goes on. OnDisable
 * reports the final switches and drops the language listener.
 */
#include "ui/settings/SettingPopup.h"

#include "data/GameData.h"
#include "data/LanguageResources.h"
#include "data/tuning/AdsConfig.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioSettings.h"
#include "services/ads/API.h"
#include "services/analytics/TrackingManager.h"
#include "ui/home/HomeMenu.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/settings/LanguageItemSettingController.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Audio::AudioManager;
using Ombrix::Audio::AudioSettings;
using GamePlayState = GameManager::GamePlayState;
using Ombrix::Analytics::TrackingManager;

namespace {
GameManager* Flow() {
    return GameManager::TryInstance();
}
// Null without an audio manager; the slider handlers then write to AudioSettings themselves.
AudioManager* Audio() {
    return AudioManager::TryInstance();
}
}  // namespace

std::string SettingPopup::VersionText() {
    std::string text = "V " + applicationVersion;
    // Stays "0", and is then left out of the text, if the file is missing, is not a JSON object or
    // has no string under buildVersion. Version 1.2 with build 34 gives "V 1.2(34)".
    std::string build = "0";
    if (Content::Exists(RemoteTuning::kSettingsFile))
        if (auto json = Content::ReadJson(RemoteTuning::kSettingsFile); json && json->is_object()) {
            auto it = json->find("buildVersion");
            if (it != json->end() && it->is_string()) build = it->get<std::string>();
        }
    if (build != "0") text += "(" + build + ")";
    return text;
}

bool SettingPopup::IsOpenedInPlay() {
    // With a game flow the pause state alone decides, so the game must already be paused when the
    // popup is enabled, or the play buttons stay hidden.
    if (GameManager* flow = Flow()) return flow->IsGamePlayStatus(GamePlayState::pause);
    // Without a game flow (a screen on its own): opened over the gameplay HUD.
    return GameplayMenu::IsInstanceValid() && GameplayMenu::Instance()->IsShowing() &&
           GameplayMenu::Instance()->sceneObject()->activeInHierarchy();
}

bool SettingPopup::IsLevelMode() {
    GameManager* flow = Flow();
    return flow && flow->gameMode == GameManager::GameModeName::Level;
}

bool SettingPopup::IsLanguagePanelOpen() const {
    SceneObject* panel = _languagePanel.Get();
    return panel && panel->activeSelf();
}

void SettingPopup::Start() {
    // May end up null; InterBackHomeHolds and InterReplayHolds then answer no, and home and retry
    // go ahead without an ad.
    adsConfig = RemoteTuning::IsInstanceValid() ? RemoteTuning::Instance()->GetAdsConfig() : nullptr;
    if (UI::Slider* s = _soundSlider.Get())
        s->onValueChanged.AddListener([this](float v) { OnSoundSliderChanged(v); });
    if (UI::Slider* s = _musicSlider.Get())
        s->onValueChanged.AddListener([this](float v) { OnMusicSliderChanged(v); });
    auto connect = [](const Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->onClick.AddListener(std::move(action));
    };
    connect(_vibrationButton, [this] { OnVibrationClick(); });
    connect(_selectLanguage, [this] { OnSelectLanguageClick(); });
    connect(_closeButton, [this] { OnCloseClick(); });
    connect(_closeBGButton, [this] { OnCloseClick(); });
    connect(btnOpenConfirmPopup, [this] { OnBackHomeClick(); });
    connect(_homeButton, [this] { OnHomeClick(); });
    connect(_retryButton, [this] { OnRetryClick(); });
    connect(btnCloseConfirmPopup, [this] {
        if (SceneObject* o = objConfirmPopup.Get()) o->SetActive(false);
    });
}

void SettingPopup::OnEnable() {
    PlaceholderPopup::OnEnable();
    if (UI::Text* t = versionText.Get()) t->text = VersionText();
    RefreshIcon(kMusic, AudioSettings::MusicVolume() > 0.0f);
    RefreshIcon(kSound, AudioSettings::SoundFXVolume() > 0.0f);
    RefreshVibration();
    // Setting without notifying keeps the change handlers out of it; otherwise loading the sliders
    // would write the settings back.
    if (UI::Slider* s = _musicSlider.Get()) s->SetValueWithoutNotify(AudioSettings::MusicVolume());
    if (UI::Slider* s = _soundSlider.Get()) s->SetValueWithoutNotify(AudioSettings::SoundFXVolume());
    RefreshLanguage();
    // The language list starts closed at each opening, whatever state it was left in.
    if (SceneObject* panel = _languagePanel.Get()) panel->SetActive(false);

    // One answer serves the resume flag, the buttons, the divider and the panel height, so they
    // cannot disagree.
    bool inPlay = IsOpenedInPlay();
    resumeOnClose = inPlay;
    for (const Ref<Button>& b : {_retryButton, btnOpenConfirmPopup})
        if (Button* button = b.Get()) button->sceneObject()->SetActive(inPlay);
    if (SceneObject* divider = _playDivider.Get()) divider->SetActive(inPlay);
    // Without the play buttons the panel is 210 shorter; its width is kept.
    if (UI::RectTransform* panel = _panel.Get())
        panel->SetSizeDelta({panel->sizeDelta().x, inPlay ? 1090.0f : 880.0f});

    // The flag pairs each registration with one removal in OnDisable, so a repeated OnEnable does
    // not register again.
    if (!listening_) {
        EventDispatcherExtension::RegisterListener(this, EventID::CheckLanguage,
                                                   &SettingPopup::CheckLanguageEventRegisterListener);
        listening_ = true;
    }
    if (SceneObject* o = objConfirmPopup.Get()) o->SetActive(false);
}

void SettingPopup::OnDisable() {
    if (TrackingManager::IsInstanceValid()) {
        // The three states are sent when the popup is disabled and not at each change, so a switch
        // flipped back and forth reports only where it ended.
        auto report = [](const char* button) {
            TrackingManager::Instance()->TrackEvent(
                "game_screen", {{"screen", std::string("setting")}, {"button", std::string(button)}});
        };
        report(AudioSettings::Vibrate() ? "vibrate_on" : "vibrate_off");
        report(AudioSettings::Music() ? "music_on" : "music_off");
        report(AudioSettings::SoundFX() ? "sound_on" : "sound_off");
    }
    if (listening_) {
        EventDispatcherExtension::RemoveListener(this, EventID::CheckLanguage,
                                                 &SettingPopup::CheckLanguageEventRegisterListener);
        listening_ = false;
    }
}

void SettingPopup::RefreshIcon(int index, bool on) {
    // The order has to match kMusic, kSound and kVibration, because the same index also picks the
    // look and the cross mark. An index outside 0 to 2 would read past the array.
    const Ref<UI::Image>* images[] = {&_musicImage, &_soundImage, &_vibrationImage};
    const SettingIconLook& look = on ? _iconOnSprites[size_t(index)] : _iconOffSprites[size_t(index)];
    if (UI::Image* image = images[index]->Get()) image->color = look.face;
    if (SceneObject* mark = _iconOffMarks[size_t(index)].Get()) mark->SetActive(look.crossed);
}

void SettingPopup::RefreshVibration() {
    bool on = AudioSettings::Vibrate();
    if (SceneObject* o = _vibrationOn.Get()) o->SetActive(on);
    if (SceneObject* o = _vibrationOff.Get()) o->SetActive(!on);
    RefreshIcon(kVibration, on);
}

void SettingPopup::RefreshLanguage() {
    if (UI::Localize* l = _selectLanguageLocalize.Get()) l->SetTerm(LanguageChoice::CurrentName());
    // Rows may still hold their default id 0 until the list is first opened; OnSelectLanguageClick
    // runs Init on them before it calls this.
    for (const auto& item : _listLanguageItems)
        if (LanguageItemSettingController* row = item.Get()) row->RefreshSelected();
}

void SettingPopup::OnSoundSliderChanged(float value) {
    if (AudioManager* audio = Audio())
        audio->SetSFXVolume(value);
    else
        AudioSettings::SetSoundFXVolume(value);
    // The icon follows the stored volume and not the argument, so this has to come after the
    // setter.
    RefreshIcon(kSound, AudioSettings::SoundFXVolume() > 0.0f);
    // Dragging to 0 also turns the on/off flag off, and a value above 0 turns it on again;
    // OnDisable reports this flag.
    AudioSettings::SetSoundFX(value > 0.0f);
}

void SettingPopup::OnMusicSliderChanged(float value) {
    // Same path as the sound slider: volume first, then the icon from the stored value, then the
    // flag.
    if (AudioManager* audio = Audio())
        audio->SetMusicVolume(value);
    else
        AudioSettings::SetMusicVolume(value);
    RefreshIcon(kMusic, AudioSettings::MusicVolume() > 0.0f);
    AudioSettings::SetMusic(value > 0.0f);
}

void SettingPopup::OnVibrationClick() {
    AudioSettings::SetVibrate(!AudioSettings::Vibrate());
    RefreshVibration();
}

void SettingPopup::OnSelectLanguageClick() {
    SceneObject* panel = _languagePanel.Get();
    if (!panel) return;
    // The button works as a toggle: a press while the list is open only closes it.
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    // Puts the scrolled content back to its start; without this the list would reopen where it was
    // left.
    if (UI::RectTransform* content = _languageParent.Get()) content->SetAnchoredPosition({0.0f, 0.0f});
    // Row i takes language i, so the rows must stand in the order of the language list. Init copes
    // with a row beyond its end by leaving the flag code empty.
    for (size_t i = 0; i < _listLanguageItems.size(); ++i)
        if (LanguageItemSettingController* row = _listLanguageItems[i].Get()) row->Init(int32_t(i));
    RefreshLanguage();
}

void SettingPopup::CheckLanguageEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    RefreshLanguage();
}

void SettingPopup::OnCloseClick() {
    if (isClosing()) return;
    // Asked again at closing, since the game's state may have changed since OnEnable.
    resumeOnClose = IsOpenedInPlay();
    Pop();
}

void SettingPopup::OnBackHomeClick() {
    // Level mode asks for confirmation first, and the player then leaves through _homeButton,
    // whose listener calls OnHomeClick. Other modes go straight on.
    if (IsLevelMode()) {
        if (SceneObject* o = objConfirmPopup.Get()) o->SetActive(true);
        return;
    }
    OnHomeClick();
}

bool SettingPopup::InterBackHomeHolds() const {
    if (!adsConfig || !GameData::IsInstanceValid()) return false;
    GameData* data = GameData::Instance();
    // Each mode compares its own progress with its own limit, and the limit is inclusive: with a
    // limit of 5, level 4 shows no ad and level 5 does.
    return IsLevelMode()
               ? data->LevelUnlockedInModeLevel() >= adsConfig->LevelShowInterSettingBackHomeModeLevel
               : data->LevelUnlocked() >= adsConfig->LevelShowInterSettingBackHome;
}

bool SettingPopup::InterReplayHolds() const {
    if (!adsConfig || !GameData::IsInstanceValid()) return false;
    GameData* data = GameData::Instance();
    // The same inclusive test with the replay limits, which are set apart from those for going
    // home.
    return IsLevelMode() ? data->LevelUnlockedInModeLevel() >= adsConfig->LevelShowInterSettingReplayModeLevel
                         : data->LevelUnlocked() >= adsConfig->LevelShowInterSettingReplay;
}

void SettingPopup::OnHomeClick() {
    if (isClosing()) return;
    // The ad's callback may come after this popup is gone, so it holds a Ref and tests it instead
    // of capturing this.
    Ref<SettingPopup> self(this);
    if (InterBackHomeHolds() && API::IsInstanceValid()) {
        LocationTracking location = IsLevelMode() ? LocationTracking::setting_level_mode_back_home
                                                  : LocationTracking::setting_back_home;
        // The callback ignores its bool, so the way home goes on whichever value the ad reports.
        API::Instance()->ShowFull(
            [self](bool) {
                if (SettingPopup* popup = self.Get()) popup->GoHome();
            },
            location);
        return;
    }
    GoHome();
}

void SettingPopup::GoHome() {
    GameWatermelonManager* flow = GameWatermelonManager::TryInstance();
    if (flow) {
        if (IsLevelMode()) {
            flow->ReloadLevel(false, true, true);
        } else {
            // Saving has to come before the reload, while the current board is still in place;
            // Level mode goes home without saving.
            if (LevelController::IsInstanceValid()) LevelController::Instance()->SaveFruit();
            flow->ReloadLevel(false, false, true);
        }
        // Either the home menu or the flow makes the move, not both.
        if (HomeMenu::IsInstanceValid())
            HomeMenu::Instance()->GoHome();
        else
            flow->GoHome();
    }
    // OnEnable set this to true for a popup opened in play; going home must not resume that play.
    resumeOnClose = false;
    Pop();
}

void SettingPopup::OnRetryClick() {
    if (isClosing()) return;
    // Fixed before the ad, so the ad and the replay carry the same location even if the mode
    // changes in between.
    LocationTracking location =
        IsLevelMode() ? LocationTracking::setting_level_mode_retry : LocationTracking::setting_retry;
    Ref<SettingPopup> self(this);
    // One closure serves both ways: as the ad's callback, or called at once when no ad is due. It
    // does not read its bool, and it does nothing if the popup is gone by then.
    auto replay = [self, location](bool) {
        SettingPopup* popup = self.Get();
        if (!popup) return;
        if (GameManager* flow = Flow()) flow->ReplayLevel(location);
        // Back to play: the board leaves its popup pause.
        popup->resumeOnClose = true;
        popup->Pop();
    };
    if (InterReplayHolds() && API::IsInstanceValid()) {
        API::Instance()->ShowFull(replay, location);
        return;
    }
    replay(false);
}
