/*
 * Drives the settings popup as a player would and checks three things together: what the popup
 * shows, what the game data stores and what the rest of the game is told. Open sets the flow's
 * status and mode first and then pushes the popup, because these decide which buttons appear and
 * what the home button does. Resumes are counted and bus events collected by the fixture, while
 * analytics reports go to a recording sink added to the tracking manager. Most tests finish with a
 * close, which needs its animation frames before IsShowing turns false.
 */
#include "SettingScreensFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/analytics/TrackingManager.h"
#include "ui/settings/LanguageItem.h"
#include "ui/settings/LanguageItemSettingController.h"
#include "ui/settings/SettingPopup.h"

using namespace SettingScreensTesting;
using Ombrix::Audio::AudioSettings;

namespace {
using namespace Ombrix::Analytics;

// Keeps "event:param=value,..." of every report.
class RecordingSink : public IAnalytic {
public:
    // The vector stays the caller's; the sink only keeps its address and appends to it.
    explicit RecordingSink(std::vector<std::string>* lines) : lines_(lines) {}
    // Reports ready from the start, as there is no service to connect to.
    bool InitSuccess() const override { return true; }
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& name) override { lines_->push_back(name); }
    void TrackEvent(const std::string& name, const AnalyticParams& parameters) override {
        std::string line = name + ":";
        // Joins the parameters in the order given, with no comma after the last: screen=setting
        // and button=open become "game_screen:screen=setting,button=open". An empty list skips the
        // loop, so back() is not reached. The values must be strings, because std::get throws for
        // any other alternative.
        for (const auto& [key, value] : parameters)
            line += key + "=" + std::get<std::string>(value) + (key == parameters.back().first ? "" : ",");
        lines_->push_back(line);
    }

private:
    std::vector<std::string>* lines_;
};

class SettingPopupTest : public SettingScreensTest {
protected:
    // Status and mode stay on the flow after the call, so a test that opens the popup twice sets
    // them anew each time. The mode matters only to tests of the home button, hence the default.
    SettingPopup* Open(GamePlayState status, GameModeName mode = GameModeName::Endless) {
        flow->gameplayStatus = status;
        flow->gameMode = mode;
        return Push<SettingPopup>(eUIName::SettingPopup);
    }
    // Reads the object's own switch and ignores its parents, so the answer does not depend on
    // whether the popup itself is visible.
    static bool Shown(const Ref<UI::Button>& b) { return b->sceneObject()->activeSelf(); }
    static std::string TextOf(Component* c) { return c->sceneObject()->GetComponent<UI::Text>()->text; }
};
}  // namespace

TEST_F(SettingPopupTest, RetryAndHomeShowOnlyOverAPausedGameAndOnlyThenDoesClosingResume) {
    const struct {
        GamePlayState status;
        bool buttons;
        int resumes;
    } cases[] = {
        {GamePlayState::Home, false, 0}, {GamePlayState::none, false, 0}, {GamePlayState::pause, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.status));
        // Reset for each status, so a resume from one row cannot count in the next.
        resumes = 0;
        SettingPopup* popup = Open(c.status);
        EXPECT_EQ(Shown(popup->_retryButton), c.buttons);
        EXPECT_EQ(Shown(popup->btnOpenConfirmPopup), c.buttons);
        EXPECT_FALSE(popup->objConfirmPopup->activeSelf());
        EXPECT_EQ(popup->versionText->text, "V " + SettingPopup::applicationVersion);
        TapAndSettle(popup->_closeButton.Get());
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(resumes, c.resumes);
    }
    // The dim background closes it as well.
    SettingPopup* popup = Open(GamePlayState::pause);
    // A point near the corner of the screen, away from the card, so the press lands on the
    // background.
    Tap(Vector2{20.0f, 20.0f});
    Frames(30);
    EXPECT_FALSE(popup->IsShowing());
    // The last table row ended with one resume and the counter was not reset, so this close brings
    // it to two.
    EXPECT_EQ(resumes, 2);
}

TEST_F(SettingPopupTest, AVolumeOfZeroTurnsItsSwitchAndIconOffAndAnyOtherTurnsThemOn) {
    SettingPopup* popup = Open(GamePlayState::Home);
    // Pointers to members let one loop run the same checks on both sliders. Each row ties a slider
    // to its icon index and to the getters of its switch and volume in the game data.
    const struct {
        const char* name;
        Ref<UI::Slider> SettingPopup::*slider;
        int icon;
        bool (GameData::*on)() const;
        float (GameData::*volume)() const;
    } sliders[] = {{"music", &SettingPopup::_musicSlider, SettingPopup::kMusic, &GameData::Music,
                    &GameData::MusicVolume},
                   {"sound", &SettingPopup::_soundSlider, SettingPopup::kSound, &GameData::SoundFX,
                    &GameData::SoundFXVolume}};
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        UI::Slider* slider = (popup->*s.slider).Get();
        SceneObject* offMark = popup->_iconOffMarks[size_t(s.icon)].Get();
        // Fresh player data starts at full volume, so the off mark must be hidden before the first
        // press.
        EXPECT_FLOAT_EQ(slider->value(), 1.0f);
        EXPECT_FALSE(offMark->activeSelf());

        // Pressed at the far left end of its track.
        auto* track = dynamic_cast<UI::RectTransform*>(slider->transform());
        // The centre is converted to screen pixels first and the offset is subtracted afterwards,
        // though it comes from a width in canvas units. The factor 0.24 thus fits the canvas scale
        // of the test screen and would need adjusting with another screen size.
        Vector2 left =
            UI::Canvas::WorldToScreen(track->position().XY()) - Vector2{track->rect().width * 0.24f, 0.0f};
        Tap(left);
        EXPECT_FLOAT_EQ(slider->value(), 0.0f);
        EXPECT_FLOAT_EQ((data->*s.volume)(), 0.0f);
        EXPECT_FALSE((data->*s.on)());
        EXPECT_TRUE(offMark->activeSelf());

        // Coming back from zero must turn the switch on again without a separate press, and 0.4
        // shows that any volume above zero is enough.
        slider->SetValue(0.4f);
        EXPECT_FLOAT_EQ((data->*s.volume)(), 0.4f);
        EXPECT_TRUE((data->*s.on)());
        EXPECT_FALSE(offMark->activeSelf());
        // Leaves both volumes at zero, which the reopened popup below has to read back.
        slider->SetValue(0.0f);
    }
    // Shown again, the sliders and icons read the stored settings.
    TapAndSettle(popup->_closeButton.Get());
    popup = Open(GamePlayState::Home);
    EXPECT_FLOAT_EQ(popup->_musicSlider->value(), 0.0f);
    EXPECT_TRUE(popup->_iconOffMarks[SettingPopup::kMusic]->activeSelf());
    // Asks the audio side instead of the game data, to show that the stored switch reaches it
    // through the installed store.
    EXPECT_FALSE(AudioSettings::Music());
}

TEST_F(SettingPopupTest, TheVibrationSwitchFlipsTheStoredSettingAndItsLook) {
    SettingPopup* popup = Open(GamePlayState::Home);
    // The two presses below only mean off and then on if the setting starts on, so the test stops
    // here otherwise.
    ASSERT_TRUE(data->Vibrate());
    EXPECT_TRUE(popup->_vibrationOn->activeSelf());
    Tap(popup->_vibrationButton.Get());
    EXPECT_FALSE(data->Vibrate());
    EXPECT_FALSE(popup->_vibrationOn->activeSelf());
    EXPECT_TRUE(popup->_vibrationOff->activeSelf());
    EXPECT_TRUE(popup->_iconOffMarks[SettingPopup::kVibration]->activeSelf());
    Tap(popup->_vibrationButton.Get());
    EXPECT_TRUE(data->Vibrate());
}

TEST_F(SettingPopupTest, BackHomeAsksFirstInLevelModeAndGoesStraightHomeInEndlessMode) {
    SettingPopup* popup = Open(GamePlayState::pause, GameModeName::Level);
    Tap(popup->btnOpenConfirmPopup.Get());
    EXPECT_TRUE(popup->objConfirmPopup->activeSelf());
    // Opening the question must not leave the paused game yet; only the home button inside it does
    // that.
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::pause));
    Tap(popup->btnCloseConfirmPopup.Get());
    EXPECT_FALSE(popup->objConfirmPopup->activeSelf());
    EXPECT_TRUE(popup->IsShowing());

    Tap(popup->btnOpenConfirmPopup.Get());
    TapAndSettle(popup->_homeButton.Get());
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::Home));
    EXPECT_FALSE(popup->IsShowing());
    // Going home closes the popup too, but must not count as resuming play.
    EXPECT_EQ(resumes, 0);

    // The same button now acts at once, because the endless mode has no question to answer first.
    popup = Open(GamePlayState::pause, GameModeName::Endless);
    TapAndSettle(popup->btnOpenConfirmPopup.Get());
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::Home));
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(resumes, 0);
}

TEST_F(SettingPopupTest, RetryReplaysTheLevelAndResumesPlay) {
    // A score other than zero, so that the reset by the replay can be seen.
    flow->Score = 300;
    SettingPopup* popup = Open(GamePlayState::pause);
    TapAndSettle(popup->_retryButton.Get());
    // Comparing the whole list also proves that the replay was posted once and that no language
    // event came with it.
    EXPECT_EQ(posted, std::vector<EventID>{EventID::Replay});
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
    EXPECT_EQ(flow->Score, 0);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(resumes, 1);
}

TEST_F(SettingPopupTest, ChoosingALanguageStoresItAndRedrawsEveryText) {
    // A language tile outside the popup, placed in the menu layer, shows that a choice made in one
    // place also updates the other.
    auto* tiles = UI::RectTransform::Create(
        "Tiles", dynamic_cast<UI::RectTransform*>(manager->Container(eUIType::Menu)->transform()));
    // The last argument is the tile's language index; 2 is French, the same index as in the
    // popup's list.
    LanguageItem* frenchTile = LanguageItem::Build(tiles, {0.5f, 0.5f}, {}, 2);
    SettingPopup* popup = Open(GamePlayState::Home);
    // The title is found by its path in the popup, so renaming an object along that path breaks
    // this line. TextOf reads the text anew on each call and so sees the change of language.
    Component* title = popup->sceneObject()->Find("Panel/Face/Title/Face/Text")->GetComponent<UI::Text>();
    EXPECT_EQ(TextOf(title), "SETTINGS");
    EXPECT_EQ(popup->_selectedLanguageTxt->text, "English");
    EXPECT_FALSE(frenchTile->checkIcon->activeSelf());

    Tap(popup->_selectLanguage.Get());
    ASSERT_TRUE(popup->IsLanguagePanelOpen());
    // Must stop the test on failure, since the items are indexed directly below.
    ASSERT_EQ(popup->_listLanguageItems.size(), 7u);
    LanguageItemSettingController* french = popup->_listLanguageItems[2].Get();
    EXPECT_EQ(french->LanguageName, "French");
    EXPECT_TRUE(popup->_listLanguageItems[0]->_languageSelected->activeSelf());
    Tap(french);

    EXPECT_EQ(data->CurrentLanguage(), 2);
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    // One choice posts exactly one event, although popup and tile both show the language.
    EXPECT_EQ(posted, std::vector<EventID>{EventID::CheckLanguage});
    EXPECT_EQ(TextOf(title), "RÉGLAGES");
    EXPECT_EQ(popup->_selectedLanguageTxt->text, "Français");
    for (size_t i = 0; i < popup->_listLanguageItems.size(); ++i)
        EXPECT_EQ(popup->_listLanguageItems[i]->_languageSelected->activeSelf(), i == 2) << i;
    EXPECT_TRUE(frenchTile->checkIcon->activeSelf());

    // A language without texts yet is still stored; the texts stay as they were.
    Tap(popup->_listLanguageItems[1].Get());
    EXPECT_EQ(data->CurrentLanguage(), 1);
    // The stored index and the language of the texts may differ: index 1 is saved while the French
    // texts stay in use.
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_TRUE(Logged("no texts for Spanish"));
    EXPECT_FALSE(frenchTile->checkIcon->activeSelf());

    // The tile chooses its own language; the language button closes the list.
    frenchTile->languageButton->Press();
    EXPECT_EQ(data->CurrentLanguage(), 2);
    Tap(popup->_selectLanguage.Get());
    EXPECT_FALSE(popup->IsLanguagePanelOpen());
}

TEST_F(SettingPopupTest, ClosingReportsTheVibrationMusicAndSoundSwitches) {
    std::vector<std::string> reports;
    auto* tracking = SceneObject::Create("Tracking")->AddComponent<TrackingManager>();
    Frames(1);  // the manager sets up its own sinks when it starts
    tracking->Analytics.push_back(std::make_unique<RecordingSink>(&reports));
    SettingPopup* popup = Open(GamePlayState::Home);
    // Music and vibration are switched off and sound is left alone, so the expected reports
    // contain both an off and an on state.
    popup->_musicSlider->SetValue(0.0f);
    Tap(popup->_vibrationButton.Get());
    TapAndSettle(popup->_closeButton.Get());
    // The screen's own reports (its opening, the two presses, its closing) frame the three switches.
    EXPECT_EQ(reports,
              (std::vector<std::string>{
                  "game_screen:screen=setting,button=open", "game_screen:screen=setting,button=vibration",
                  "game_screen:screen=setting,button=close", "game_screen:screen=setting,button=vibrate_off",
                  "game_screen:screen=setting,button=music_off", "game_screen:screen=setting,button=sound_on",
                  "game_screen:screen=setting,button=close"}));
}
