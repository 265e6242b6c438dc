/*
 * Drives the in-game HUD the way the game does: a test sets fixture values such as score, best and
 * levelMode, posts an event, taps a button or calls the menu, runs frames and reads the widgets
 * back. The counters pauses and resumes and the list posted record what the HUD and its popups
 * asked of the board. Waiting is counted in frames, 60 to a second, so the frame numbers below
 * follow the animation lengths and must change with them.
 */
#include "GameplayMenuFixture.h"
#include "engine/anim/SkeletonGraphic.h"
#include "ui/settings/RankPopup.h"
#include "ui/settings/SettingPopup.h"

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;
using GameplayMenuTesting::GameplayMenuTest;

TEST_F(GameplayMenuTest, ScoreShowsTheBestUntilItIsReachedThenTheBadge) {
    struct Case {
        int score, best;
        bool badge;
    };
    // The badge needs a score above zero that is at least the best: 500 against 500 shows it, 0
    // against 0 does not, so a first game opens without it.
    for (const Case& c : {Case{120, 500, false}, Case{500, 500, true}, Case{501, 500, true},
                          Case{0, 0, false}, Case{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.score << " against " << c.best);
        score = c.score;
        best = c.best;
        PostScore();
        EXPECT_EQ(menu->_scoreTxt->text, std::to_string(c.score));
        EXPECT_EQ(menu->iconHigh->activeSelf(), c.badge);
        EXPECT_EQ(menu->highScore->activeSelf(), !c.badge);
        if (!c.badge) {
            EXPECT_EQ(menu->scoreHighTxt->text, std::to_string(c.best));
        }
    }
    // The pop swells the score and ends where it began, twice in a row without drift.
    PostScore();
    Frames(2);
    // Two frames in, the scale is still above 1 when the second post arrives. A pop that took the
    // current scale as its resting size would end above 1 here.
    EXPECT_GT(menu->scoreObj->localScale().x, 1.0f);
    PostScore();
    Frames(12);
    EXPECT_FLOAT_EQ(menu->scoreObj->localScale().x, 1.0f);
}

TEST_F(GameplayMenuTest, SettingsPausesOpensThePopupAndItsCloseResumes) {
    Tap(ScreenOf(menu->_settingButton.Get()));
    EXPECT_EQ(pauses, 1);
    // Comparing the whole list also proves that nothing else was posted besides the pause.
    EXPECT_EQ(posted, std::vector<EventID>{EventID::PauseGame});
    CanvasManager* manager = CanvasManager::Instance();
    auto* popup = dynamic_cast<SettingPopup*>(manager->FindEnabling(eUIName::SettingPopup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->sceneObject()->parent(), manager->Container(eUIType::Popup));

    // While it opens the click blocker takes the touches; the game is paused but the popup moves.
    Time::timeScale = 0.0f;
    Frames(2);
    EXPECT_EQ(popup->animator->state(), PopupAnimatorController::State::Opening);
    // The raycast goes to the centre of the close button, so it shows that a tap there would not
    // reach the button yet.
    EXPECT_EQ(UI::EventSystem::Raycast(ScreenOf(popup->closeButton.Get())).graphic->sceneObject()->name,
              "BlockClick");
    Frames(30);
    // With the time scale at 0, Open can only be reached if the animation runs on unscaled time;
    // on scaled time the popup would stay in Opening.
    EXPECT_EQ(popup->animator->state(), PopupAnimatorController::State::Open);
    // The HUD's buttons lie under the dim background now.
    Tap(ScreenOf(menu->_settingButton.Get()));
    EXPECT_EQ(pauses, 1);

    Tap(ScreenOf(popup->closeButton.Get()));
    EXPECT_TRUE(popup->IsShowing());  // closing
    Frames(30);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(resumes, 1);
    // A closed popup is kept in the disabled list under its name, and the next opening takes it
    // from there.
    EXPECT_EQ(manager->DictUIDisabled[eUIName::SettingPopup].size(), 1u);
    Time::timeScale = 1.0f;

    // Opened again it is the same copy, opening from the start.
    Tap(ScreenOf(menu->_settingButton.Get()));
    EXPECT_EQ(manager->FindEnabling(eUIName::SettingPopup), popup);
    EXPECT_EQ(popup->animator->state(), PopupAnimatorController::State::Opening);
}

TEST_F(GameplayMenuTest, RankOpensTheRankPopupFromTheHud) {
    Tap(ScreenOf(menu->_rankButton.Get()));
    auto* popup = dynamic_cast<RankPopup*>(CanvasManager::Instance()->FindEnabling(eUIName::RankPop));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->resumeOnClose);
    EXPECT_EQ(pauses, 1);
    Frames(30);
    popup->Pop();
    Frames(30);
    EXPECT_EQ(resumes, 1);
    // Without the board's resume the popup posts ContinueGame itself.
    GameplayMenu::Host().resumeFromPopup = nullptr;
    // The pointer from the first opening is used again below, which relies on the closed popup
    // being reused for this push.
    CanvasManager::Instance()->Push(eUIName::RankPop, MakeUIArgs(true));
    Frames(30);
    popup->Pop();
    Frames(30);
    // Only the last event counts, because the first opening has already added its own to the list.
    EXPECT_EQ(posted.back(), EventID::ContinueGame);
}

TEST_F(GameplayMenuTest, LossLocksTheButtonsAndFlashesASecondLater) {
    EventDispatcherExtension::PostEvent(nullptr, EventID::Lose);
    EXPECT_FALSE(menu->_settingButton->interactable);
    EXPECT_FALSE(menu->_rankButton->interactable);
    Tap(ScreenOf(menu->_settingButton.Get()));
    EXPECT_EQ(pauses, 0);
    // The two waits stand on either side of one second: 55 frames are about 0.92 s, 65 about 1.08
    // s.
    Frames(55);
    EXPECT_FALSE(menu->flashImg->sceneObject()->activeSelf());
    Frames(10);
    ASSERT_TRUE(menu->flashImg->sceneObject()->activeSelf());
    // The highest alpha is collected frame by frame, since the top of the flash may fall between
    // two frames; the tolerance of 0.02 covers that gap.
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        peak = std::max(peak, menu->flashImg->color.a);
    }
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(menu->flashImg->color.a, 0.0f);

    // A second loss before the flash cancels the pending one: one flash only.
    EventDispatcherExtension::PostEvent(nullptr, EventID::Lose);
    Frames(30);
    EventDispatcherExtension::PostEvent(nullptr, EventID::Lose);
    // The object is hidden by hand because the first flash left it active; from here on only a new
    // flash can show it.
    menu->flashImg->sceneObject()->SetActive(false);
    // Counted from the second loss, its flash would be due at frame 60 and the third loss's at
    // frame 90. The checks fall at frames 70 and 100, so the first sees nothing and the second
    // sees the flash.
    Frames(40);
    EXPECT_FALSE(menu->flashImg->sceneObject()->activeSelf());
    Frames(30);
    EXPECT_TRUE(menu->flashImg->sceneObject()->activeSelf());

    // The next board start makes them interactive again.
    menu->ShowUIModeLevel();
    EXPECT_TRUE(menu->_settingButton->interactable);
    EXPECT_TRUE(menu->_rankButton->interactable);
}

TEST_F(GameplayMenuTest, NextFruitPreviewTakesTheFruitsSkeletonSkinAndScaleAndBobs) {
    menu->UpdateNextFruit(10);
    SkeletonGraphic* preview = menu->nextFruitSkeletonGraphic.Get();
    EXPECT_EQ(menu->idNextFruit, 10);
    EXPECT_TRUE(preview->IsSameSkeletonData("skeletons/fruit_10.json"));
    EXPECT_FLOAT_EQ(preview->transform()->localScale().x, 0.7f);
    // Another skin id must leave fruit 10 on its own skeleton file once the event makes the
    // preview refresh.
    GameplayMenu::Host().selectedSkinId = [] { return 3; };
    EventDispatcherExtension::PostEvent(nullptr, EventID::UpdateSkin);
    EXPECT_TRUE(preview->IsSameSkeletonData("skeletons/fruit_10.json"));

    // The start values lie far outside the bob's range, so the first frame replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        float y = menu->nextFruitObj->anchoredPosition().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    EXPECT_NEAR(lo, -120.0f, 0.2f);
    EXPECT_NEAR(hi, -110.0f, 0.2f);
}

TEST_F(GameplayMenuTest, LevelPartsWaitForLevelMode) {
    menu->ShowUIModeLevel();
    EXPECT_TRUE(menu->_rankButton->sceneObject()->activeSelf());
    EXPECT_TRUE(menu->scoreObj->sceneObject()->activeSelf());
    EXPECT_FALSE(menu->fruitTargetObj->activeSelf());
    EXPECT_FALSE(menu->txtLevel->sceneObject()->activeSelf());
    // Both calls must do nothing outside level mode, so callers need not check the mode first.
    menu->ShowCustomerNeedPanel();
    menu->InitFruitTargetInLevel();
    EXPECT_FALSE(menu->customerNeedPanel->sceneObject()->activeSelf());
    EXPECT_FALSE(menu->CheckShowBooter());

    levelMode = true;
    menu->ShowUIModeLevel();
    EXPECT_FALSE(menu->_rankButton->sceneObject()->activeSelf());
    EXPECT_FALSE(menu->scoreObj->sceneObject()->activeSelf());
    EXPECT_TRUE(menu->fruitTargetObj->activeSelf());
    EXPECT_TRUE(menu->_infoEvolutionButton->sceneObject()->activeSelf());
}

// A restored level board shows the fruits already made, not zero; unused slots are hidden.
TEST_F(GameplayMenuTest, TheOrderBarShowsTheProgressOfARestoredBoard) {
    levelMode = true;
    GameplayMenu::Host().levelOrders = [] { return std::vector<std::pair<int, int>>{{2, 5}, {4, 3}}; };
    // One progress entry for two orders: the first order reads 4 of 5, the second falls back to 0.
    GameplayMenu::Host().levelProgress = [] { return std::vector<int>{4}; };
    menu->InitFruitTargetInLevel();
    ASSERT_GE(menu->listFruitTargetUI.size(), 3u);
    EXPECT_EQ(menu->listFruitTargetUI[0]->currentFruit, 4);
    EXPECT_EQ(menu->listFruitTargetUI[0]->totalFruit, 5);
    EXPECT_EQ(menu->listFruitTargetUI[1]->currentFruit, 0);
    EXPECT_FALSE(menu->listFruitTargetUI[2]->sceneObject()->activeSelf());
    GameplayMenu::Host().levelOrders = nullptr;
    GameplayMenu::Host().levelProgress = nullptr;
}

TEST_F(GameplayMenuTest, CustomerNeedPanelClosesOnceWhicheverComesFirst) {
    levelMode = true;
    GameplayMenu::Host().levelUnlockedInModeLevel = [] { return 3; };
    menu->ShowCustomerNeedPanel();
    UI::CanvasGroup* panel = menu->customerNeedPanel.Get();
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->customerNeedRectTranform->anchoredPosition().y, 1500.0f);
    Frames(10);  // still sliding in
    menu->HideCustomerNeedPanel();
    // The flag turns at the start of the close, while the panel itself goes only after sliding
    // out.
    EXPECT_TRUE(menu->isDisablePopupCustomNeed);
    menu->HideCustomerNeedPanel();  // a second close does nothing
    Frames(30);
    EXPECT_FALSE(panel->sceneObject()->activeSelf());

    // Reopened while it slides out, it stays.
    menu->ShowCustomerNeedPanel();
    Frames(40);
    menu->HideCustomerNeedPanel();
    Frames(5);
    menu->ShowCustomerNeedPanel();
    // Thirty frames run past the end of the interrupted slide-out, which must neither hide the
    // panel nor leave it half faded.
    Frames(30);
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);

    // Opened again (a reloaded level): the pending close of the first opening no longer applies.
    menu->ShowCustomerNeedPanel();
    Frames(60);  // open, customer shown
    EXPECT_TRUE(menu->fruitTargetCustomerObj->activeSelf());
    menu->ShowCustomerNeedPanel();
    // These 150 frames end 210 frames, or 3.5 s, after the first opening.
    Frames(150);  // 2.5 s after the second opening: the first one's 3 s are over, this one's are not
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    EXPECT_FALSE(menu->isDisablePopupCustomNeed);
    // Now 230 frames, about 3.8 s, have passed since the second opening, so its own close has
    // begun.
    Frames(80);
    EXPECT_TRUE(menu->isDisablePopupCustomNeed);
    Frames(30);
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
}
