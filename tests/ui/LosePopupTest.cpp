/*
 * Plays lost games through the loss popup and checks what the player sees and what the game state
 * becomes: when the buttons arrive, which prompts open, what retry, home, rank and share do, and
 * how the level layout reads its order. A test typically sets the saved data and tuning first,
 * calls LoseAndShow, moves on with At to a moment measured from the popup's own timing constants,
 * and then taps. The constants are used instead of plain seconds, so retuning a delay does not
 * break the tests. Saved data, tuning and popup stack come from the fixture and carry over between
 * the rounds of a loop.
 */
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "LosePopupFixture.h"
#include "data/GameConfig.h"
#include "engine/platform/CacheFolder.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/lose/LoseOrderSlot.h"

using namespace Ombrix::Engine;

namespace {

// A button counts as in only when it takes presses and its pop has finished. The scale is compared
// with 0.999 and not with 1, which leaves room for rounding at the end of the tween.
bool Ready(const Ref<UI::Button>& b) {
    return b->interactable && b->transform()->localScale().x > 0.999f;
}

}  // namespace

TEST_F(LosePopupFixture, ANewBestBringsTheButtonsAfterFourSecondsInsteadOfTwo) {
    struct Case {
        bool newBest;
        float delay;
    };
    // Both cases run in the same game, so the second also shows that a popup can come up again
    // after a retry and that the new best of one loss is judged apart from the other.
    for (Case c : {Case{false, LosePopup::kButtonDelay}, Case{true, LosePopup::kButtonDelayHighScore}}) {
        SCOPED_TRACE(c.newBest ? "new best" : "no new best");
        LosePopup* popup = LoseAndShow(c.newBest);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(flow->isHighScore);  // read and cleared by the popup
        // The buttons are in once the delay and the pop are both over. With a delay of two seconds
        // the checks fall 0.15 s before and 0.05 s after two seconds plus the pop time, so a
        // button that came too early or too late is caught.
        float popped = c.delay + LosePopup::kButtonPopTime;
        At(popped - 0.15f);
        for (auto* b :
             {&popup->retryButton, &popup->shareButton, &popup->levelModeButton, &popup->homeButtonModeLevel})
            EXPECT_FALSE((*b)->interactable);
        EXPECT_FALSE(popup->ButtonsReady());
        // A press before the buttons are in does nothing.
        Tap(popup->retryButton.Get());
        EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::lose));
        At(popped + 0.05f);
        for (auto* b :
             {&popup->retryButton, &popup->shareButton, &popup->levelModeButton, &popup->homeButtonModeLevel})
            EXPECT_TRUE(Ready(*b));
        EXPECT_TRUE(popup->ButtonsReady());
        EXPECT_EQ(popup->textbBestScore->activeSelf(), c.newBest);
        EXPECT_EQ(popup->scoreText->text, std::to_string(flow->Score));
        // The level-mode rows are not shown in endless mode.
        EXPECT_FALSE(popup->objListButtonModeLevel->activeSelf());
        EXPECT_FALSE(popup->coinBar->activeSelf());
        // The same tap that was ignored above now starts the next game, so the earlier check
        // cannot pass merely because the tap misses the button.
        Tap(popup->retryButton.Get());
        EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::playing));
        // The popup leaves the stack only after it has closed, so frames have to pass before it is
        // looked for, and before the next loss shows it again.
        Frames(30);
        EXPECT_FALSE(screens->IsShowing(eUIName::LosePopup));
    }
}

TEST_F(LosePopupFixture, TheRatePopupComesOnTheCountShowRateThNewBestOnceShareIsIn) {
    // The table of losses below is worked out for a count of 2, so the test stops here if the
    // default tuning differs.
    ASSERT_EQ(tuning->GetStoreConfig()->CountShowRate, 2);
    struct Loss {
        bool newBest;
        bool rateDue;
    };
    // A loss without a new best does not count; the count starts again after the prompt.
    const Loss losses[] = {{true, false}, {false, false}, {true, true}, {true, false}, {true, true}};
    int shown = 0;
    for (const Loss& loss : losses) {
        LosePopup* popup = LoseAndShow(loss.newBest);
        ASSERT_NE(popup, nullptr);
        // The longer delay is used for the loss without a new best as well. Its buttons are in by
        // then, so the one pair of moments fits all rows.
        At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime - 0.05f);
        EXPECT_EQ(Shows("Rate"), shown);  // never before the share button is in
        At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime + 0.05f);
        if (loss.rateDue) ++shown;
        EXPECT_EQ(Shows("Rate"), shown);
        if (loss.rateDue) screens->Pop(eUIName::RatePopup);
        Tap(popup->retryButton.Get());
        Frames(30);
    }
    // A player who has rated is never asked again.
    data->SetRated(true);
    // Three new bests in a row would pass the count of 2 whatever it stood at before, so an
    // unchanged number of prompts can only come from the rated flag.
    for (int i = 0; i < 3; ++i) {
        LosePopup* popup = LoseAndShow(true);
        At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime + 0.05f);
        Tap(popup->retryButton.Get());
        Frames(30);
    }
    EXPECT_EQ(Shows("Rate"), shown);
}

TEST_F(LosePopupFixture, RetryAfterAListedGameOpensTheNewModePopupWhileLevelModeIsUntouched) {
    // The tuning in force is copied, changed and stored as a new object, so the other values stay
    // as they were and whoever holds the old pointer sees no change.
    auto remote = std::make_shared<GameRemote>(*tuning->GetGameRemote());
    remote->ListLevelShowPopupNewMode = {5};
    tuning->gameRemote.store(remote);
    struct Case {
        int gameLost;
        int levelModeUnlocked;
        bool newMode;
    };
    int opened = 0;
    // Only game 5 is listed. Retry moves the current level on by one, so the neighbours matter: a
    // check against the new number would open the popup after game 4 (4 + 1 = 5) and miss it after
    // game 5. The last case has the listed game but level mode already at 2.
    for (Case c : {Case{5, 1, true}, Case{4, 1, false}, Case{6, 1, false}, Case{5, 2, false}}) {
        SCOPED_TRACE("game " + std::to_string(c.gameLost) + ", level mode at " +
                     std::to_string(c.levelModeUnlocked));
        data->SetCurrentLevel(c.gameLost);
        data->SetLevelUnlockedInModeLevel(c.levelModeUnlocked);
        LosePopup* popup = LoseAndShow(false);
        ASSERT_NE(popup, nullptr);
        At(LosePopup::kButtonDelay + LosePopup::kButtonPopTime + 0.05f);
        Tap(popup->retryButton.Get());
        // The retry starts the next endless game either way.
        EXPECT_EQ(data->CurrentLevel(), c.gameLost + 1);
        EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::playing));
        if (c.newMode) ++opened;
        // The total is compared and not a yes or no, so a popup opened in a case that should have
        // none shows up at once.
        EXPECT_EQ(Shows("NewMode"), opened);
        screens->Pop(eUIName::NewModePopup);
        Frames(30);
        EXPECT_FALSE(screens->IsShowing(eUIName::LosePopup));
    }
}

// Stored counters at the 32-bit limits (a damaged or hostile save) count without overflow.
TEST_F(LosePopupFixture, CountersAtThe32BitLimitsDoNotOverflow) {
    // Both values are at the edge: one more than INT_MAX or one less than INT_MIN is signed
    // overflow, which is undefined in C++. The new best would add one to the first, and looking up
    // the game before the current one would take one from the second.
    data->SetCountToRate(INT_MAX);
    data->SetCurrentLevel(INT_MIN);
    LosePopup* popup = LoseAndShow(true);
    ASSERT_NE(popup, nullptr);
    At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime + 0.05f);
    // Far past the tuned count: the prompt is due, and the count starts again.
    EXPECT_EQ(Shows("Rate"), 1);
    EXPECT_EQ(data->CountToRate(), 0);
    // The game before the lowest level is in no list.
    screens->Pop(eUIName::RatePopup);
    Tap(popup->retryButton.Get());
    EXPECT_EQ(Shows("NewMode"), 0);
}

TEST_F(LosePopupFixture, HomeLeavesWithoutANewGameAndRankPausesOverThePopup) {
    int homes = 0;
    // The way home is replaced by a counter, so leaving can be checked without a home screen. The
    // callback holds a reference to a local of this test and is valid only while the test runs.
    LosePopup::Host().goHome = [&] { ++homes; };
    // Taken before the loss, because retry would raise this number by one and home must leave it
    // alone.
    int game = data->CurrentLevel();
    LosePopup* popup = LoseAndShow(false);
    At(LosePopup::kButtonDelay + LosePopup::kButtonPopTime + 0.05f);
    // The rank button is there from the start, and opens the rank list over the popup.
    Tap(popup->rankButton.Get());
    // The rank list puts the game in the pause state although it was already lost. It has to be
    // closed again before the home button is tried.
    EXPECT_EQ(Shows("Rank"), 1);
    EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::pause));
    screens->Pop(eUIName::RankPop);
    Frames(30);
    Tap(popup->homeButtonModeLevel.Get());
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(data->CurrentLevel(), game);
    // Home clears the score even though it starts no new game.
    EXPECT_EQ(flow->Score, 0);
    // One way out: a second press while it closes does nothing.
    Tap(popup->homeButtonModeLevel.Get());
    EXPECT_EQ(homes, 1);
    Frames(30);
    EXPECT_FALSE(screens->IsShowing(eUIName::LosePopup));
}

TEST_F(LosePopupFixture, LevelModeShowsTheOrderAndItsOwnButtons) {
    // The mode, the level list and the completed counts are set before the popup is shown, because
    // the checks right after LoseAndShow already expect the level layout filled in.
    flow->gameMode = GameManager::GameModeName::Level;
    auto levels = std::make_shared<LevelDataRemote>();
    levels->listLevelDataFruit.push_back({"1", {{3, 2}, {5, 4}}});
    tuning->levelDataRemote.store(levels);
    LosePopup::Host().completedFruits = [] { return std::vector<int>{2, 1}; };
    LosePopup* popup = LoseAndShow(true);  // a level has no score to celebrate
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->titleLevelFail->sceneObject()->activeSelf());
    EXPECT_FALSE(popup->titleEndlessFail->sceneObject()->activeSelf());
    EXPECT_FALSE(popup->scorePanelTrans->sceneObject()->activeSelf());
    EXPECT_TRUE(popup->coinBar->activeSelf());
    // The card holds three slots whatever the order's length. This order has two entries, 2 of 2
    // done and 1 of 4 done, so the third slot must be switched off.
    ASSERT_EQ(popup->listFruitTargetUI.size(), 3u);
    EXPECT_TRUE(popup->listFruitTargetUI[0]->sceneObject()->activeSelf());
    EXPECT_TRUE(popup->listFruitTargetUI[0]->IsDone());
    EXPECT_EQ(popup->listFruitTargetUI[1]->progress->text, "1/4");
    EXPECT_FALSE(popup->listFruitTargetUI[1]->IsDone());
    EXPECT_FALSE(popup->listFruitTargetUI[2]->sceneObject()->activeSelf());
    // The loss was shown as a new best, yet the short delay applies here: in level mode a new best
    // does not hold the buttons back.
    At(LosePopup::kButtonDelay + LosePopup::kButtonPopTime + 0.05f);
    EXPECT_TRUE(Ready(popup->classicModeButton));
    EXPECT_TRUE(Ready(popup->retryButtonModeLevel));
    EXPECT_TRUE(Ready(popup->homeButtonModeLevel));
    EXPECT_TRUE(popup->ButtonsReady());
}

// The order card reads the level list in force: the shipped one, with the remote list empty as it ships.
TEST_F(LosePopupFixture, TheLevelOrderCardShowsTheShippedLevelWithNoRemoteList) {
    flow->gameMode = GameManager::GameModeName::Level;
    auto* config = Ombrix::Engine::SceneObject::Create("Config")->AddComponent<GameConfig>();
    // Level 1 orders kind 2 and level 2 orders kinds 4, 6 and 3, so the kinds on the card tell
    // which level was read. With 2, 0 and 1 completed, the entries of level 2 stand at 2 of 2, 0
    // of 1 and 1 of 5.
    config->levelData.listLevelDataFruit = {{"1", {{2, 1}}}, {"2", {{4, 2}, {6, 1}, {3, 5}}}};
    data->SetCurrentLevelInModeLevel(2);
    // Makes sure the remote list really is empty; otherwise the card could be filled from there
    // and the test would say nothing about the shipped list.
    ASSERT_TRUE(tuning->GetLevelDataRemote()->listLevelDataFruit.empty());
    LosePopup::Host().completedFruits = [] { return std::vector<int>{2, 0, 1}; };
    LosePopup* popup = LoseAndShow(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->listFruitTargetUI.size(), 3u);
    const int kinds[] = {4, 6, 3};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(popup->listFruitTargetUI[i]->sceneObject()->activeSelf()) << i;
        EXPECT_EQ(popup->listFruitTargetUI[i]->_idFruit, kinds[i]) << i;
    }
    EXPECT_TRUE(popup->listFruitTargetUI[0]->IsDone());
    EXPECT_EQ(popup->listFruitTargetUI[2]->progress->text, "1/5");
    // The failed entries wear the fail look, the met one the done look.
    EXPECT_EQ(popup->listFruitTargetUI[0]->imgBGText->color, popup->listFruitTargetUI[0]->spriteDone);
    EXPECT_EQ(popup->listFruitTargetUI[1]->imgBGText->color, popup->listFruitTargetUI[1]->spriteFail);
}

TEST_F(LosePopupFixture, AnInterstitialIsDueFromTheTunedLevelOn) {
    LosePopup* popup = LoseAndShow(false);
    ASSERT_NE(popup, nullptr);
    auto config = std::make_shared<LoseConfig>();
    config->LevelStartShowInter = 4;
    config->LevelStartShowInterModeLevel = 2;
    // The thresholds are swapped on the popup that is already up, because CanShowInterLose is
    // called directly below and needs no new loss for each row.
    popup->loseRemoteConfig = config;
    struct Case {
        GameManager::GameModeName mode;
        int endlessGames, levels;
        bool due;
    };
    // Each mode counts its own progress, and the threshold itself is included. In the rows that
    // are not due, the other mode's counter is 9, past both thresholds: endless game 3 is below 4
    // although levels stand at 9, and level 1 is below 2 although endless games stand at 9.
    // Reading the wrong counter would fail there.
    const Case cases[] = {{GameManager::GameModeName::Endless, 3, 9, false},
                          {GameManager::GameModeName::Endless, 4, 1, true},
                          {GameManager::GameModeName::Level, 9, 1, false},
                          {GameManager::GameModeName::Level, 1, 2, true}};
    for (const Case& c : cases) {
        flow->gameMode = c.mode;
        data->SetLevelUnlocked(c.endlessGames);
        data->SetLevelUnlockedInModeLevel(c.levels);
        EXPECT_EQ(popup->CanShowInterLose(), c.due) << c.endlessGames << " " << c.levels;
    }
}

namespace {
// The share picture is read from what was drawn, so these tests need real frames, unlike the
// others on the plain fixture. The flag is set in the constructor because that runs before SetUp.
class LosePopupShareTest : public LosePopupFixture {
protected:
    LosePopupShareTest() { renderFrames = true; }
};
}  // namespace

TEST_F(LosePopupShareTest, ShareWritesThePictureAndLogsTheResult) {
    // The cache is moved into the fixture's own folder, so the picture found later was written by
    // this test and not left over from somewhere else.
    auto cache = folder / "cache";
    CacheFolder::SetPath(cache.string());
    Clipboard::Reset();
    std::vector<std::string> toasts;
    // The address of toasts serves as the listener's identity. The removal at the end passes the
    // same address with no function.
    Ombrix::EventDispatcher::RegisterListener(
        EventID::ShowToast,
        Ombrix::EventHandler::FromFunction(&toasts, [&](Component*, const Ombrix::EventPayload* p) {
            // A toast without a payload is left out. The text is expected as the first value;
            // std::get throws if that value holds another type.
            if (p && !p->empty()) toasts.push_back(std::get<std::string>(p->front()));
        }));
    // Camera the share picture is taken through.
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    LosePopup* popup = LoseAndShow(true);
    At(LosePopup::kButtonDelayHighScore + LosePopup::kButtonPopTime + 0.05f);
    Tap(popup->shareButton.Get());
    auto file = cache / LosePopup::kShareFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    auto picture = Image::LoadPng(file.string());
    ASSERT_TRUE(picture.has_value());
    // The picture has the camera's full pixel size, so neither a crop nor a scaled copy would
    // pass.
    EXPECT_EQ(picture->width(), Camera::pixelWidth());
    EXPECT_EQ(picture->height(), Camera::pixelHeight());
    if (const char* shots = std::getenv("ORCHARD_UI_SHOTS")) {
        std::filesystem::create_directories(shots);
        std::filesystem::copy_file(file, std::filesystem::path(shots) / "lose_popup_share.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // On this platform sharing means copying the file's path, so the log, the clipboard and the
    // toast all have to agree with the file that was written.
    EXPECT_TRUE(Logged("Share result: Shared, selected app: Clipboard"));
    EXPECT_EQ(Clipboard::GetText(), file.string());
    EXPECT_EQ(toasts, std::vector<std::string>{"SharePathCopied"});
    EXPECT_FALSE(popup->shareObj->activeSelf());
    // Sharing keeps the popup and its buttons.
    EXPECT_TRUE(screens->IsShowing(eUIName::LosePopup));
    EXPECT_TRUE(popup->ButtonsReady());
    Ombrix::EventDispatcher::RemoveListener(EventID::ShowToast,
                                            Ombrix::EventHandler::FromFunction(&toasts, nullptr));
    CacheFolder::SetPath("");
}
