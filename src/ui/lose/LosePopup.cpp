/*
 * Runs the screen shown after a lost game, in a level layout or an endless one. OnEnable rebuilds
 * it for the current mode: orders or score, the snapshot, the entrance tweens and the buttons,
 * which stay locked until they have popped in. Retry, home and the two mode buttons go through
 * AfterAd, which locks the buttons, may show an ad and then runs one action that reloads the game
 * and pops the popup. OnDisable stops tweens and confetti, so the same object can be shown again.
 */
#include "ui/lose/LosePopup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

#include "data/CheckDay.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/CacheFolder.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/level/LevelOrders.h"
#include "services/ads/API.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/lose/ChangeRenderTexture.h"
#include "ui/lose/LoseConfetti.h"
#include "ui/lose/LoseOrderSlot.h"
#include "ui/lose/SnapTexture.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::Audio::eSoundName;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;
using Ombrix::UIManager::MakeUIArgs;
using GamePlayState = GameManager::GamePlayState;
using GameModeName = GameManager::GameModeName;

namespace {

// May be null, like the three below. Callers check each time, so the popup works with whichever of
// these managers exist.
GameData* Data() {
    return GameData::TryInstance();
}
GameWatermelonManager* Flow() {
    return GameWatermelonManager::TryInstance();
}
RemoteTuning* Tuning() {
    return RemoteTuning::TryInstance();
}
CanvasManager* Screens() {
    return CanvasManager::TryInstance();
}

// Switches a SceneObject itself, or the object that a component sits on. An unset reference is
// skipped, so a layout may leave parts out.
template <class T>
void Show(const Ref<T>& ref, bool show) {
    if (T* c = ref.Get()) {
        if constexpr (std::is_same_v<T, SceneObject>)
            c->SetActive(show);
        else
            c->sceneObject()->SetActive(show);
    }
}

// Null for a missing image or one without a CanvasGroup; callers then skip the fade and still
// scale the badge.
UI::CanvasGroup* GroupOf(UI::Image* image) {
    return image ? image->sceneObject()->GetComponent<UI::CanvasGroup>() : nullptr;
}

void StopAll(const std::vector<Ref<LoseConfetti>>& list) {
    for (const auto& c : list)
        if (LoseConfetti* confetti = c.Get()) confetti->Stop();
}
void PlayAll(const std::vector<Ref<LoseConfetti>>& list) {
    for (const auto& c : list)
        if (LoseConfetti* confetti = c.Get()) confetti->Play();
}

std::string StoreLink() {
    RemoteTuning* tuning = Tuning();
    return tuning ? tuning->GetStoreConfig()->GooglePlayLinkGame : std::string();
}

}  // namespace

// One host shared by all popups, created on first use. Its hooks are optional: each is tested
// before the call and has a fallback.
LosePopupHost& LosePopup::Host() {
    static LosePopupHost host;
    return host;
}

void LosePopup::Awake() {
    // May stay null when tuning is not up yet; CanShowInterLose then asks for it again.
    if (RemoteTuning* tuning = Tuning()) loseRemoteConfig = tuning->GetLoseConfig();
}

void LosePopup::Start() {
    // Wired in Start and not in OnEnable: a popup that is shown again would gather a second
    // listener and act twice on one tap.
    auto connect = [this](const Ref<Button>& ref, void (LosePopup::*click)()) {
        if (Button* b = ref.Get()) b->onClick.AddListener([this, click] { (this->*click)(); });
    };
    connect(retryButton, &LosePopup::RetryClick);
    connect(retryButtonModeLevel, &LosePopup::RetryClick);
    connect(levelModeButton, &LosePopup::LevelModeClick);
    connect(classicModeButton, &LosePopup::ClassicModeClick);
    connect(homeButtonModeLevel, &LosePopup::HomeClick);
    connect(rankButton, &LosePopup::RankClick);
    connect(shareButton, &LosePopup::ShareClick);
    if (RemoteTuning* tuning = Tuning())
        listLevelShowPopupNewModeCache = tuning->GetGameRemote()->ListLevelShowPopupNewMode;
}

bool LosePopup::LevelMode() const {
    GameWatermelonManager* flow = Flow();
    return flow && flow->gameMode == GameModeName::Level;
}

// ---- showing

void LosePopup::OnEnable() {
    closing_ = false;
    bool level = LevelMode();
    // Comes first because it also picks titleTextRect, the text that OpeningEffect slides in.
    SetModeLayout(level);
    if (level) ShowOrders();
    // Reset before ShowScoreAndButtons, which may set it again through CountRate; the share
    // button's pop-in reads it later.
    canShowRate = false;
    ShowScoreAndButtons(level);
    OpeningEffect();
    Show(shareObj, false);
    Texture snapshot = Snapshot();
    // Without a picture the frames show a soft blank.
    Color tint = snapshot ? Color::White() : Color::FromHex(0xF2DCB8);
    for (UI::Image* image : {_snapImage.Get(), snapShareImage.Get()})
        if (image) {
            image->sprite = snapshot;
            image->color = tint;
        }
    if (auto* animator = popupAnimatorController.Get()) animator->OpenAnimator();
    Show(coinBar, level);
    if (level)
        if (UI::Text* coins = coinText.Get(); coins && Data()) coins->text = std::to_string(Data()->CoinFake);
}

void LosePopup::SetModeLayout(bool level) {
    Show(titleLevelFail, level);
    Show(objListTargetFruitLevel, level);
    Show(objListButtonModeLevel, level);
    Show(titleEndlessFail, !level);
    Show(scorePanelTrans, !level);
    Show(objListButtonModeEndless, !level);
    for (const auto& piece : listConfeti) Show(piece, !level);
    titleTextRect = level ? titleLevelFail : titleEndlessFail;
    // One home button serves both rows.
    if (Button* home = homeButtonModeLevel.Get())
        if (auto* rt = dynamic_cast<RectTransform*>(home->transform()))
            rt->SetAnchoredPositionX(level ? -270.0f : -330.0f);
}

void LosePopup::ShowOrders() {
    // The list in force: the shipped one unless a remote one replaced it.
    const std::vector<AFruitOrder> orders = LevelOrders::CurrentOrder();
    std::vector<int> made = Host().completedFruits ? Host().completedFruits() : std::vector<int>{};
    for (size_t i = 0; i < listFruitTargetUI.size(); ++i) {
        LoseOrderSlot* slot = listFruitTargetUI[i].Get();
        if (!slot) continue;
        // Slots, orders and counts are paired by index. With five slots and three orders the last
        // two slots are hidden, orders beyond the last slot are not shown, and an order without a
        // count reads 0.
        bool used = i < orders.size();
        slot->sceneObject()->SetActive(used);
        if (!used) continue;
        slot->Set(orders[i].idFruit, i < made.size() ? made[i] : 0, orders[i].number);
        slot->SetSpriteInLose();
    }
}

void LosePopup::ShowScoreAndButtons(bool level) {
    GameWatermelonManager* flow = Flow();
    RectTransform* panel = scorePanelTrans.Get();
    UI::Image* badge = bestScoreImage.Get();
    // A tween left from an earlier show would keep writing over the values set below, so each
    // target is cleared before it is reset.
    if (panel) Tweens::Kill(panel);
    if (badge) {
        Tweens::Kill(badge->transform());
        if (UI::CanvasGroup* g = GroupOf(badge)) {
            Tweens::Kill(g);
            g->alpha = 0.0f;
        }
    }
    Show(textbBestScore, false);
    std::string score = std::to_string(flow ? flow->Score : 0);
    if (UI::Text* t = scoreText.Get()) t->text = score;
    if (UI::Text* t = scoreShareText.Get()) t->text = score;
    StopAll(listConfettiParticleStart);
    StopAll(listConfettiParticle);

    float delay = kButtonDelay;
    if (level) {
        if (RectTransform* orders = objListTargetFruitLevel.Get()) {
            Tweens::Kill(orders);
            // Grows from nothing, a little past full size and back (OutBack). The tweens of this
            // popup use unscaled time, so they also run while the game is paused.
            orders->SetLocalScale({0.0f, 0.0f, 1.0f});
            Tweens::Scale(orders, 1.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::OutBack).SetUnscaled();
        }
    } else if (flow && flow->isHighScore) {
        // The show for a new best: the panel grows from 0.5 to 1.0 seconds and sets off the first
        // confetti. The badge shrinks from double size between 2.0 and 2.5 seconds and sets off
        // the second, while its fade ends at 2.25 and reveals the best-score text.
        GameFeedback::Shot(eSoundName::NewHighScore);
        if (panel) {
            panel->SetLocalScale({0.0f, 0.0f, 1.0f});
            Tweens::Scale(panel, 1.0f, 0.5f)
                .SetDelay(0.5f)
                .SetEase(Ease::OutBack)
                .SetUnscaled()
                .OnComplete([this] {
                    PlayAll(listConfettiParticleStart);
                    GameFeedback::Shot(eSoundName::Firework);
                });
        }
        if (badge) {
            badge->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
            Tweens::Scale(badge->transform(), 1.0f, 0.5f)
                .SetDelay(2.0f)
                .SetEase(Ease::InOutBack)
                .SetUnscaled()
                .OnComplete([this] {
                    PlayAll(listConfettiParticle);
                    GameFeedback::Shot(eSoundName::Firework);
                });
            if (UI::CanvasGroup* g = GroupOf(badge))
                UI::UITweens::Fade(g, 1.0f, 0.25f)
                    .SetDelay(2.0f)
                    .SetEase(Ease::Linear)
                    .SetUnscaled()
                    .OnComplete([this] { Show(textbBestScore, true); });
        }
        CountRate();
        // Used up here, so opening the popup again for the same result neither celebrates nor
        // counts towards the rating a second time.
        flow->isHighScore = false;
        delay = kButtonDelayHighScore;
    } else if (panel) {
        // No entrance for an ordinary score, but a tween killed above may have left the panel
        // small.
        panel->SetLocalScale(Vector3::One());
    }

    for (Button* b : {rankButton.Get(), retryButton.Get(), shareButton.Get(), levelModeButton.Get(),
                      classicModeButton.Get(), retryButtonModeLevel.Get(), homeButtonModeLevel.Get()}) {
        if (!b) continue;
        Tweens::Kill(b->transform());
        // Only cleared of old tweens: no PopIn below would bring it back from zero scale.
        if (b == rankButton.Get()) continue;
        b->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        b->interactable = false;
    }
    // Only the buttons of the current mode come back; those of the other row stay locked at zero
    // scale. The home button belongs to both rows.
    if (level) {
        PopIn(classicModeButton.Get(), delay, false);
        PopIn(retryButtonModeLevel.Get(), delay, false);
        PopIn(homeButtonModeLevel.Get(), delay, false);
    } else {
        PopIn(levelModeButton.Get(), delay, false);
        PopIn(retryButton.Get(), delay, false);
        // The only call that passes true, so the rating popup is pushed at most once per show and
        // not in level mode.
        PopIn(shareButton.Get(), delay, true);
        PopIn(homeButtonModeLevel.Get(), delay, false);
    }
    if (Ombrix::Game::CheckDay::IsInstanceValid()) {
        Ombrix::Game::CheckDay::Instance()->CheckToDay();
        Ombrix::Game::CheckDay::Instance()->CheckWeek();
    }
}

void LosePopup::CountRate() {
    GameData* data = Data();
    if (!data || data->Rated()) return;
    // Saturates: a stored count at the 32-bit limit stays there.
    int count = data->CountToRate() == INT_MAX ? INT_MAX : data->CountToRate() + 1;
    RemoteTuning* tuning = Tuning();
    int due = tuning ? tuning->GetStoreConfig()->CountShowRate : 0;
    // With CountShowRate at 3 and 2 stored, this new best makes 3: the offer is due and 0 is
    // stored. Without tuning `due` is 0, so a count of 0 or more offers it at once.
    if (count >= due) {
        count = 0;
        canShowRate = true;
    }
    data->SetCountToRate(count);
}

void LosePopup::PopIn(Button* button, float delay, bool share) {
    if (!button) return;
    // The callback checks the button again through this Ref, as it runs after the delay. It also
    // uses `this`, so a button popped in here has to be in the list of StopTweens.
    Ref<Button> ref(button);
    Tweens::Scale(button->transform(), 1.0f, kButtonPopTime)
        .SetDelay(delay)
        .SetEase(Ease::OutBack)
        .SetUnscaled()
        .OnComplete([this, ref, share] {
            if (Button* b = ref.Get()) b->interactable = true;
            if (share && canShowRate)
                if (CanvasManager* screens = Screens()) screens->Push(eUIName::RatePopup);
        });
}

void LosePopup::OpeningEffect() {
    RectTransform* title = titleRect.Get();
    RectTransform* text = titleTextRect.Get();
    if (title) Tweens::Kill(title);
    if (text) Tweens::Kill(text);
    if (title && text) {
        // The title starts above its place and drops to -230. Its text waits a title width plus
        // 100 to the left (-900 for a title 800 wide) and slides in only when the title has
        // landed, from 1.0 to 1.5 seconds.
        title->SetAnchoredPosition({0.0f, 300.0f});
        text->SetAnchoredPositionX(-100.0f - title->rect().width);
        Ref<RectTransform> slide(text);
        UI::UITweens::AnchorPosY(title, -230.0f, 0.5f)
            .SetDelay(0.5f)
            .SetEase(Ease::OutBack)
            .SetUnscaled()
            .OnComplete([slide] {
                if (RectTransform* t = slide.Get())
                    UI::UITweens::AnchorPosX(t, 0.0f, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
            });
    }
    UI::Image* frame = _snapImage.Get();
    if (!frame) return;
    // The common ending of both ways below: after the snapshot's flight, or at once when there is
    // no GameplayMenu to run it.
    auto landed = [this] {
        Show(_snapImage, true);
        if (LoseConfetti* sparkle = starSnapParticle.Get()) sparkle->Play();
        GameFeedback::Shot(eSoundName::BlinkStar);
    };
    if (!GameplayMenu::IsInstanceValid()) {
        landed();
        return;
    }
    // `landed` shows the frame again, so it stays hidden until EffectSnapImageMove calls back.
    frame->sceneObject()->SetActive(false);
    GameplayMenu::Instance()->EffectSnapImageMove(frame->transform()->position(), landed);
}

// Tweens are killed by their target. The callbacks on the panel, badge and buttons capture `this`,
// so a new tween with such a callback needs its target added here.
void LosePopup::StopTweens() {
    if (UI::Image* badge = bestScoreImage.Get()) {
        Tweens::Kill(badge->transform());
        if (UI::CanvasGroup* g = GroupOf(badge)) Tweens::Kill(g);
    }
    for (Button* b : {rankButton.Get(), retryButton.Get(), shareButton.Get(), levelModeButton.Get(),
                      classicModeButton.Get(), retryButtonModeLevel.Get(), homeButtonModeLevel.Get()})
        if (b) Tweens::Kill(b->transform());
    if (RectTransform* panel = scorePanelTrans.Get()) Tweens::Kill(panel);
    // This also drops the callback that would start the text's slide; the next line ends a slide
    // already under way.
    if (RectTransform* title = titleRect.Get()) Tweens::Kill(title);
    if (RectTransform* text = titleTextRect.Get()) Tweens::Kill(text);
}

void LosePopup::OnDisable() {
    StopTweens();
    StopAll(listConfettiParticleStart);
    StopAll(listConfettiParticle);
    if (LoseConfetti* sparkle = starSnapParticle.Get()) sparkle->Stop();
}

Texture LosePopup::Snapshot() const {
    return ChangeRenderTexture::IsInstanceValid() ? ChangeRenderTexture::Instance()->SaveSprite : Texture();
}

bool LosePopup::IsOpening() const {
    // Still opening until the buttons have popped in, even when the base animation is over. It
    // turns true again once AfterAd has locked them.
    return BaseUI::IsOpening() || !ButtonsReady();
}

bool LosePopup::ButtonsReady() const {
    auto ready = [](const Ref<Button>& ref) {
        Button* b = ref.Get();
        return b && b->interactable && b->sceneObject()->activeInHierarchy();
    };
    // Looks only at the row in use, since the other row stays locked and would keep this false for
    // good. The rank button does not count.
    if (LevelMode())
        return ready(classicModeButton) && ready(retryButtonModeLevel) && ready(homeButtonModeLevel);
    return ready(levelModeButton) && ready(retryButton) && ready(shareButton) && ready(homeButtonModeLevel);
}

// ---- rules

bool LosePopup::CanShowInterLose() const {
    GameData* data = Data();
    std::shared_ptr<const LoseConfig> config = loseRemoteConfig;
    if (!config)
        if (RemoteTuning* tuning = Tuning()) config = tuning->GetLoseConfig();
    if (!data || !config) return false;
    // Each mode compares its own unlocked level with its own limit, and the limit itself counts:
    // at 5, level 4 gets no ad and level 5 does.
    if (LevelMode()) return data->LevelUnlockedInModeLevel() >= config->LevelStartShowInterModeLevel;
    return data->LevelUnlocked() >= config->LevelStartShowInter;
}

bool LosePopup::IsShowNewModePopup() const {
    GameData* data = Data();
    // Offered in endless mode only, to players who have not got past the first level of level
    // mode.
    if (!data || LevelMode() || data->LevelUnlockedInModeLevel() > 1) return false;
    // Subtracting 1 from INT_MIN would overflow, which is undefined for a signed int.
    if (data->CurrentLevel() == INT_MIN) return false;
    // The list is compared with the number before the current one: a CurrentLevel() of 6 looks for
    // 5.
    int lost = data->CurrentLevel() - 1;
    return std::find(listLevelShowPopupNewModeCache.begin(), listLevelShowPopupNewModeCache.end(), lost) !=
           listLevelShowPopupNewModeCache.end();
}

// ---- buttons

void LosePopup::SetButtonsInteractable(bool value) {
    for (Button* b : {rankButton.Get(), retryButton.Get(), shareButton.Get(), levelModeButton.Get(),
                      classicModeButton.Get(), retryButtonModeLevel.Get(), homeButtonModeLevel.Get()})
        if (b) b->interactable = value;
}

void LosePopup::AfterAd(LocationTracking location, void (LosePopup::*action)()) {
    // One way out per show: nothing else can be pressed while the ad or the action runs.
    SetButtonsInteractable(false);
    if (CanShowInterLose() && API::IsInstanceValid()) {
        // The action waits for the ad's callback and ignores its bool, so the player's choice goes
        // ahead whatever the ad reports. With no ad due, or no API, it runs at once below.
        API::Instance()->ShowFull([this, action](bool) { (this->*action)(); }, location);
        return;
    }
    (this->*action)();
}

void LosePopup::RetryClick() {
    // The location is worked out at the click, before the action reloads the game or changes the
    // mode.
    AfterAd(LevelMode() ? LocationTracking::lose_level_mode_retry : LocationTracking::lose_retry,
            &LosePopup::Retry);
}
void LosePopup::LevelModeClick() {
    AfterAd(LocationTracking::lose_level_mode_click, &LosePopup::HomeThenLevelMode);
}
void LosePopup::ClassicModeClick() {
    AfterAd(LocationTracking::lose_classic_mode_click, &LosePopup::HomeThenClassicMode);
}
void LosePopup::HomeClick() {
    AfterAd(LevelMode() ? LocationTracking::lose_level_mode_back_home : LocationTracking::lose_back_home,
            &LosePopup::Home);
}

void LosePopup::RankClick() {
    // Does not go through AfterAd: the flow is paused and the ranking is pushed while this popup
    // stays open.
    if (GameWatermelonManager* flow = Flow()) flow->Pause();
    if (CanvasManager* screens = Screens()) screens->Push(eUIName::RankPop, MakeUIArgs(false));
}

void LosePopup::ShareClick() {
    Share();
}

void LosePopup::Retry() {
    if (GameWatermelonManager* flow = Flow()) flow->ReloadLevel(true, true, false);
    Pop();
    // Asked after ReloadLevel, so it reads CurrentLevel() as the reload left it. The music fade
    // below runs only when no new-mode popup is due.
    if (IsShowNewModePopup()) {
        if (CanvasManager* screens = Screens()) screens->Push(eUIName::NewModePopup);
    } else {
        GameFeedback::FadeMusic(1.0f, 1.0f);
    }
    // Released last, once the popup that shows the picture has been closed.
    if (ChangeRenderTexture::IsInstanceValid()) ChangeRenderTexture::Instance()->DestroySS();
}

void LosePopup::Home() {
    if (LevelController::IsInstanceValid()) LevelController::Instance()->ClearDataSave();
    GameWatermelonManager* flow = Flow();
    if (flow) flow->ReloadLevel(false, false, true);
    // The host's hook takes the place of EnterHome when it is set. With neither hook nor flow, the
    // popup just closes and the picture is let go.
    if (Host().goHome) {
        Host().goHome();
    } else if (flow) {
        flow->EnterHome();
    }
    Pop();
    // Leaving without a retry lets the picture go too.
    if (ChangeRenderTexture::IsInstanceValid()) ChangeRenderTexture::Instance()->DestroySS();
}

namespace {
// The host's hook replaces both SetMode and PlayGame, so it has to pick the mode from `endless`
// itself. Without it the mode is set first, so that PlayGame starts in the right one.
void PlayMode(bool endless) {
    if (LosePopup::Host().playClick) {
        LosePopup::Host().playClick(endless);
        return;
    }
    if (GameWatermelonManager* flow = Flow()) {
        flow->SetMode(endless ? GameModeName::Endless : GameModeName::Level);
        flow->PlayGame();
    }
}
}  // namespace

void LosePopup::HomeThenLevelMode() {
    // Pops this popup before the new game starts. PlayMode is a free function and needs nothing
    // from the popup.
    Home();
    PlayMode(false);
}

void LosePopup::HomeThenClassicMode() {
    Home();
    PlayMode(true);
}

void LosePopup::Share() {
    // The share card has to be visible while the whole screen is captured; both ways out hide it
    // again.
    Show(shareObj, true);
    sharePicture_ = SnapTexture::CaptureImage(
        nullptr, {float(Camera::pixelWidth()), float(Camera::pixelHeight())}, false, true);
    std::string path = CacheFolder::File(kShareFileName);
    // Checked from left to right, so SavePng runs only with a picture and a path. A failure at any
    // of the three ends the share here.
    if (sharePicture_.empty() || path.empty() || !sharePicture_.SavePng(path)) {
        Log::Error("LosePopup: the picture to share could not be made");
        sharePicture_ = {};
        Show(shareObj, false);
        return;
    }
    ShareSheet::Request request{path, kShareSubject, kShareText, StoreLink()};
    ShareSheet::Share(request, [this](ShareResult result, const std::string& target) {
        Log::Info(std::string("Share result: ") + ShareResultName(result) + ", selected app: " + target);
        // Kept in a member until the sheet reports back, so the picture outlives this method if
        // the answer comes later.
        sharePicture_ = {};
        // Only a copy to the clipboard is confirmed with a toast; other targets are just logged.
        if (target == ShareSheet::kClipboardTarget)
            Ombrix::EventDispatcherExtension::PostEvent(this, EventID::ShowToast,
                                                        std::string("SharePathCopied"));
    });
    Show(shareObj, false);
}
