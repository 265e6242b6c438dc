/*
 * Takes the home menu through what a player meets: loading, the first run, the lesson, the
 * continue offer, the language carousel, the mascot and the new mode popup. Player data, tuning
 * and system language are usually set before Open, and FinishLoading comes before taps because the
 * shown group takes no touches until its fade is over. Results are read from the widgets, from
 * flow for mode and status, and from data for what was saved. Some tests destroy the canvas and
 * open another to play a later run; data and flow outlive it, so those tests reset what the
 * previous run changed.
 */
#include "HomeMenuFixture.h"
#include "data/LanguageResources.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Localize.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/home/LanguageItemHomeController.h"
#include "ui/home/NewModePopup.h"
#include "ui/stack/PlaceholderPopup.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace HomeMenuTesting;

namespace {
// Returns the localization term rather than the translated text, so the lesson checks hold in any
// language.
std::string Hint(HomeMenu* menu) {
    return menu->_tutLocalize->Term();
}
}  // namespace

TEST_F(HomeMenuTest, LoadingCountsUpThenSaysReadyAndGoesHomeOnALaterRun) {
    Open();
    EXPECT_TRUE(menu->isLoading());
    EXPECT_TRUE(Active(menu->_loadingObject.Get()));
    EXPECT_FALSE(Active(menu->_homeObject.Get()));
    EXPECT_FALSE(Active(menu->_gamePlayObject.Get()));
    // One step every 0.2 s, wrapping at the length of the added text.
    std::vector<std::string> seen;
    // Only changes of the term are recorded, as each one stays for about 12 frames. The cap ends
    // the loop if the terms keep changing without reaching READY.
    while (menu->_loadingLocalize->Term() != "READY" && seen.size() < 40) {
        if (seen.empty() || seen.back() != menu->_loadingLocalize->Term())
            seen.push_back(menu->_loadingLocalize->Term());
        Frames(1);
    }
    ASSERT_GE(seen.size(), 5u);
    // The remainder by 3 expects Loading0, Loading1, Loading2, Loading0, Loading1, which covers
    // one full wrap.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(seen[i], "Loading" + std::to_string(i % 3));
    Frames(12);
    EXPECT_GT(menu->_loadingText->transform()->localScale().x, 1.1f);  // scaled in
    FinishLoading();
    EXPECT_FALSE(Active(menu->_loadingObject.Get()));
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::Home));
    EXPECT_FALSE(content->activeSelf());
    EXPECT_TRUE(menu->_playButton->IsInteractable());
}

TEST_F(HomeMenuTest, TheFirstRunGoesWhereTheTuningSays) {
    struct Case {
        bool firstRun;
        int mode;
        bool home;
        GameModeName gameMode;
    };
    // On a first run, mode 0 goes straight into endless play, 1 into level play and 2 to home. The
    // last row repeats mode 1 on a later run, where the tuning is ignored and home is shown.
    for (const Case& c :
         {Case{true, 0, false, GameModeName::Endless}, Case{true, 1, false, GameModeName::Level},
          Case{true, 2, true, GameModeName::Endless}, Case{false, 1, true, GameModeName::Endless}}) {
        SCOPED_TRACE(testing::Message() << "first run " << c.firstRun << ", mode " << c.mode);
        API::isFirstOpenTime = c.firstRun;
        tuning->GetGameRemote()->FirstOpenPlayMode = c.mode;
        // The second case leaves flow in level mode, and the home cases after it expect Endless,
        // so the mode is put back each time.
        flow->gameMode = GameModeName::Endless;
        // Starting the lesson sets this flag; left set by the first case, it would keep the lesson
        // away in the second.
        data->SetShowTutorial(false);
        Open();
        FinishLoading();
        EXPECT_EQ(HomeShown(), c.home);
        EXPECT_EQ(flow->gameMode, c.gameMode);
        // Straight into play comes with the lesson.
        EXPECT_EQ(Active(menu->_tutObj.Get()), !c.home);
        SceneObject::DestroyImmediate(CanvasManager::Instance()->sceneObject());
        Frames(1);
    }
}

TEST_F(HomeMenuTest, TheFirstPlayTeachesInTwoStepsAndTheSkipStartsTheGameAtOnce) {
    Open();
    FinishLoading();
    menu->PlayClick(true);
    EXPECT_EQ(flow->gameMode, GameModeName::Endless);
    EXPECT_TRUE(Active(menu->_gamePlayObject.Get()));
    EXPECT_FALSE(Active(menu->_homeObject.Get()));
    EXPECT_TRUE(Active(menu->_tutObj.Get()));
    // The flag is set as the lesson starts, not when it ends, so a lesson broken off halfway is
    // not shown again.
    EXPECT_TRUE(data->ShowTutorial());
    EXPECT_EQ(Hint(menu), "DRAG FINGER TO MOVE FRUIT");
    EXPECT_TRUE(menu->_tutSke->IsCurrentAnimation("tut1"));
    EXPECT_FALSE(Active(menu->_tutTapContinueButton));
    EXPECT_FALSE(flow->IsGamePlayStatus(GamePlayState::playing));

    // The end of the first animation brings the second step and the skip button.
    ASSERT_TRUE(RunUntil([&] { return menu->_currentTutInex == 1; }, 4.0f));
    EXPECT_EQ(Hint(menu), "RELEASE TO DROP FRUIT");
    EXPECT_TRUE(Active(menu->_tutTapContinueButton));
    Frames(2);
    EXPECT_TRUE(menu->_tutSke->IsCurrentAnimation("tut2"));
    // Reaching the second step does not start the game yet; that is left to the skip or the end of
    // the lesson.
    EXPECT_FALSE(flow->playOnStart);

    // Skipped during the second step: the game starts at once and the end of "tut2" adds nothing.
    Tap(menu->_tutTapContinueButton.Get());
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
    EXPECT_TRUE(flow->playOnStart);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(Active(menu->_tutObj.Get()));
    // The pause is a marker: if the end of the second animation started the game again, the status
    // would return to playing within the next two seconds of frames.
    flow->gameplayStatus = GamePlayState::pause;
    Frames(120);
    EXPECT_EQ(menu->_currentTutInex, 2);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::pause));
}

TEST_F(HomeMenuTest, LaterPlaysStartAtOnceAndGoHomeHidesTheBoard) {
    data->SetShowTutorial(true);
    Open();
    FinishLoading();
    // The second round starts from the home screen that the first one left, so it also shows that
    // a return from level play leaves endless play working.
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "level");
        Tap(endless ? menu->_playButton.Get() : menu->_playLevelButton.Get());
        EXPECT_EQ(flow->gameMode, endless ? GameModeName::Endless : GameModeName::Level);
        EXPECT_FALSE(Active(menu->_tutObj.Get()));
        EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
        EXPECT_TRUE(content->activeSelf());
        EXPECT_TRUE(Active(menu->_gamePlayObject.Get()));

        menu->GoHome();
        EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::Home));
        // The settings opened at home resume no game when they close.
        Frames(20);
        Tap(menu->_settingButton.Get());
        auto* settings =
            dynamic_cast<PlaceholderPopup*>(CanvasManager::Instance()->FindEnabling(eUIName::SettingPopup));
        ASSERT_NE(settings, nullptr);
        Frames(40);
        settings->Pop();
        Frames(40);
        EXPECT_FALSE(settings->IsShowing());
        EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::Home));
        // The counter is raised by the resumeFromPopup hook, so zero means that closing the
        // settings never called it.
        EXPECT_EQ(resumes, 0);
        // The skins button opens the skin shop over home; closing it leaves home as it was.
        Tap(menu->_skinButton.Get());
        auto* skins = CanvasManager::Instance()->FindEnabling(eUIName::SkinPopup);
        ASSERT_NE(skins, nullptr);
        Frames(40);
        skins->Pop();
        Frames(40);
        EXPECT_FALSE(skins->IsShowing());
        EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::Home));
        // Calling it while home is already shown starts the fade again, which is why the play
        // button is locked right after and free 20 frames later.
        menu->GoHome();
        EXPECT_FALSE(content->activeSelf());
        EXPECT_TRUE(HomeShown());
        // Not interactable until the fade is over.
        EXPECT_FALSE(menu->_playButton->IsInteractable());
        Frames(20);
        EXPECT_TRUE(menu->_playButton->IsInteractable());
    }
}

TEST_F(HomeMenuTest, TheContinueOfferNeedsASavedLevelBoard) {
    struct Case {
        bool flag, savedBoard, offered;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", saved " << c.savedBoard);
        data->SetIsShowContinuePlayInHome(c.flag);
        // The list is emptied first because data outlives the canvas; the board saved by the first
        // case would otherwise count in the second. A single default fruit is enough to make a
        // saved board.
        data->SetSavedFruitListModeLevel({});
        if (c.savedBoard) data->SetSavedFruitListModeLevel({GameData::FruitData{}});
        Open();
        FinishLoading();
        EXPECT_EQ(Active(menu->objContinuePopup.Get()), c.offered);
        SceneObject::DestroyImmediate(CanvasManager::Instance()->sceneObject());
        Frames(1);
    }
}

TEST_F(HomeMenuTest, AnsweringTheContinueOffer) {
    data->SetShowTutorial(true);
    data->SetIsShowContinuePlayInHome(true);
    data->SetSavedFruitListModeLevel({GameData::FruitData{}});
    Open();
    FinishLoading();
    ASSERT_TRUE(Active(menu->objContinuePopup.Get()));
    // The popup's centre scales in, and 30 frames let it settle at exactly 1 before the answer is
    // tapped.
    Frames(30);
    EXPECT_FLOAT_EQ(menu->objCenter->localScale().x, 1.0f);
    // No hides it until the next board save.
    Tap(menu->btnNoContinue.Get());
    EXPECT_FALSE(Active(menu->objContinuePopup.Get()));
    // The refusal is stored in the data, so showing home again does not bring the offer back even
    // though the saved board is still there.
    EXPECT_FALSE(data->IsShowContinuePlayInHome());
    menu->ActiveHome(true);
    Frames(20);
    EXPECT_FALSE(Active(menu->objContinuePopup.Get()));
    // Yes plays the saved level.
    data->SetIsShowContinuePlayInHome(true);
    // The flag set by hand stands in for a new board save; the fruit list from the start of the
    // test is still stored.
    menu->ActiveHome(true);
    Frames(40);
    Tap(menu->btnYesContinue.Get());
    EXPECT_FALSE(Active(menu->objContinuePopup.Get()));
    EXPECT_EQ(flow->gameMode, GameModeName::Level);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
}

TEST_F(HomeMenuTest, BestScoreAndTheNewTag) {
    data->SetListScoreRank({0});
    data->SetCurrentLevelInModeLevel(1);
    Open();
    FinishLoading();
    EXPECT_FALSE(Active(menu->objHighScore.Get()));
    EXPECT_TRUE(Active(menu->objNewTag.Get()));
    // The first entry of the list is the best score, so 1250 is shown and 40 is not.
    data->SetListScoreRank({1250, 40});
    data->SetCurrentLevelInModeLevel(2);
    // Home takes up the changed score and level when it is shown again.
    menu->ActiveHome(true);
    Frames(20);
    EXPECT_TRUE(Active(menu->objHighScore.Get()));
    EXPECT_EQ(menu->txtHighScore->text, "1250");
    EXPECT_FALSE(Active(menu->objNewTag.Get()));
    EXPECT_EQ(menu->levelButtonLocalize->Translated(), "LEVEL 2");
}

TEST_F(HomeMenuTest, TheFirstRunPicksTheLastLanguageThatMatchesTheSystem) {
    std::vector<LanguageInfo> list = {
        {"English", "en"}, {"Spanish", "es"}, {"French", "fr"}, {"Spanish (Latin)", "es"}};
    struct Case {
        std::string system;
        int current, expected;
    };
    // Spanish fits entries 1 and 3, and the later one wins. Without a match the current index
    // comes back unchanged: Klingon gives 0 from 0 and 2 from 2.
    for (const Case& c : {Case{"Spanish", 0, 3}, Case{"French", 0, 2}, Case{"Klingon", 0, 0},
                          Case{"Klingon", 2, 2}, Case{"", 1, 1}}) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(HomeMenu::MatchSystemLanguage(list, c.system, c.current), c.expected);
    }
}

TEST_F(HomeMenuTest, LanguageSetUpOnTheFirstRunOnly) {
    // First run: the system's language is taken, and the carousel starts on it.
    systemLanguage = "French";
    Open();
    EXPECT_TRUE(data->FirstSetLanguage());
    // The index is looked up by name, so the test does not depend on the order of the list. It has
    // to be above 0, because language 0 is English and would not show that a choice was made.
    int french = LanguageResources::Load().GetIndexOfLanguage("French");
    ASSERT_GT(french, 0);
    EXPECT_EQ(data->CurrentLanguage(), french);
    EXPECT_EQ(menu->_scrollSnapRect2->SelectedPanel(), french);
    ASSERT_EQ(menu->_languageItemHomes.size(), LanguageResources::Load().listLanguage.size());
    EXPECT_EQ(menu->_languageItemHomes[size_t(french)]->LanguageName, "French");
    // Each language is named in its own tongue.
    EXPECT_EQ(menu->_languageItemHomes[size_t(french)]->_textLanguage->text, "Français");
    SceneObject::DestroyImmediate(CanvasManager::Instance()->sceneObject());
    Frames(1);

    // A later run keeps the player's choice whatever the system says; no match keeps it too.
    data->SetCurrentLanguage(0);
    // The hook set by the fixture reads this field at each call, so changing the field is enough.
    systemLanguage = "Spanish";
    Open();
    EXPECT_EQ(data->CurrentLanguage(), 0);
    // Language 0 wears the logo at index 1; the one at index 0 belongs to language 1.
    EXPECT_TRUE(Active(menu->_logoSprite[1]));
    EXPECT_FALSE(Active(menu->_logoSprite[0]));
}

TEST_F(HomeMenuTest, TheCarouselChoosesTheLanguageAndFollowsAChoiceMadeElsewhere) {
    Open();
    FinishLoading();
    UI::ScrollSnap* snap = menu->_scrollSnapRect2.Get();
    ASSERT_EQ(snap->SelectedPanel(), 0);
    // The next arrow glides one panel on; language 1 wears the other logo.
    Tap(menu->_languageNextButton.Get());
    Frames(40);
    EXPECT_EQ(snap->SelectedPanel(), 1);
    EXPECT_EQ(data->CurrentLanguage(), 1);
    EXPECT_TRUE(Active(menu->_logoSprite[0]));
    EXPECT_FALSE(Active(menu->_logoSprite[1]));
    // A drag of most of a panel to the left goes one further.
    Vector2 at = ScreenOf(snap);
    Input::Inject({PointerEventType::Down, at});
    Frames(1);
    // Ten moves of 16 pixels, one per frame, end 160 to the left. The release comes at that same
    // point, so it adds no jump of its own.
    for (int i = 1; i <= 10; ++i) {
        Input::Inject({PointerEventType::Move, at + Vector2{-16.0f * float(i), 0.0f}});
        Frames(1);
    }
    Input::Inject({PointerEventType::Up, at + Vector2{-160.0f, 0.0f}});
    Frames(40);
    EXPECT_EQ(data->CurrentLanguage(), 2);
    EXPECT_TRUE(Active(menu->_logoSprite[1]));

    // The settings chose language 4: the carousel moves there and the choice stays.
    data->SetCurrentLanguage(4);
    // Writing the data alone does not move the carousel here; the event tells the menu that the
    // language was changed elsewhere.
    EventDispatcherExtension::PostEvent(nullptr, EventID::CheckLanguage);
    Frames(60);
    EXPECT_EQ(snap->CentredPanel(), 4);
    // Whatever panels the carousel passes on its way to 4, none of them may be written over the
    // choice.
    EXPECT_EQ(data->CurrentLanguage(), 4);
    // Back to English through the carousel: the package follows.
    snap->GoToPanel(0);
    Frames(60);
    EXPECT_EQ(data->CurrentLanguage(), 0);
    // Reaching panel 0 has to change both the saved index and the language of the localization
    // package.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

TEST_F(HomeMenuTest, ShowingHomeAgainNeverRunsTwoMascotCycles) {
    data->SetShowTutorial(true);
    Open();
    FinishLoading();
    // The length is read from the skeleton, so the time limits below follow the animation if it is
    // changed.
    float change = menu->skeletonSkin->AnimationDuration(HomeMenu::MascotChange(0));
    ASSERT_GT(change, 0.0f);
    // Each showing finishes its fade and restarts the cycle.
    for (int i = 0; i < 3; ++i) {
        menu->ActiveHome(true);
        Frames(20);
    }
    // The last cycle still idles in its first second; an older one left running would be changing by now.
    Frames(48);
    EXPECT_EQ(menu->indexSkin, 0);
    // The cycle before the last one began no later than the end of its own 20 frames. It would now
    // be at least 20 + 48 = 68 frames old, past the 60 frames of idling.
    EXPECT_TRUE(menu->skeletonSkin->IsCurrentAnimation(HomeMenu::MascotIdle(0)));
    ASSERT_TRUE(RunUntil([&] { return menu->indexSkin == 1; }, change + 0.3f));
    EXPECT_TRUE(menu->skeletonSkin->IsCurrentAnimation(HomeMenu::MascotIdle(1)));
    // One step takes a full idle and a full change, so an index that moves on within these 2.5 s
    // would point to a second cycle.
    Frames(int(2.5f * 60.0f));
    EXPECT_EQ(menu->indexSkin, 1);
    // It wraps after the sixth skin.
    menu->indexSkin = HomeMenu::kMascotSkins - 1;
    // The restart begins with the idle of the skin just set, so the limit is one second of idling,
    // the change and half a second to spare.
    menu->RestartMascotCycle();
    ASSERT_TRUE(RunUntil([&] { return menu->indexSkin == 0; }, 1.0f + change + 0.5f));
}

TEST_F(HomeMenuTest, TheNewModePopupSwitchesToLevelModeOrJustCloses) {
    Open();
    FinishLoading();
    flow->gameMode = GameModeName::Endless;
    // Endless and lose both differ from what the switch to level mode sets, so a plain close that
    // touched either would be noticed.
    flow->gameplayStatus = GamePlayState::lose;
    auto* manager = CanvasManager::Instance();
    auto* popup = manager->Push<NewModePopup>(eUIName::NewModePopup);
    ASSERT_NE(popup, nullptr);
    Frames(40);
    Tap(popup->closeBtn.Get());
    Frames(40);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(flow->gameMode, GameModeName::Endless);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::lose));

    // The same pointer comes back, as the closed popup is reused; its buttons must work on the
    // second showing too.
    EXPECT_EQ(manager->Push<NewModePopup>(eUIName::NewModePopup), popup);
    Frames(40);
    Tap(popup->nextModeBtn.Get());
    // Mode and status change with the tap itself, while the popup still needs the frames below to
    // close.
    EXPECT_EQ(flow->gameMode, GameModeName::Level);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
    Frames(40);
    EXPECT_FALSE(popup->IsShowing());
}
