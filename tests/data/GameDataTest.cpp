/*
 * Checks the saved player data through whole life cycles: a test changes values, starts GameData
 * again on the same folder and compares what comes back with what was set. Several tests rely on
 * the fixture's Writes to prove that a call stores something or leaves the files alone. The later
 * tests move the date between starts, since the daily ad counters are reset while GameData starts.
 * Static hooks and limits of GameData outlive a component, so tests that change them do so around
 * the calls they check.
 */
#include <cerrno>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WallClock.h"

using namespace Ombrix::SaveData;
using Ombrix::Engine::AtomicFile;
using Ombrix::Engine::LogLevel;
using Ombrix::Engine::SceneObject;

namespace {

class GameDataTest : public SaveTest::GameDataFixture {};

TEST_F(GameDataTest, FreshInstallHasTheStartingValuesAndWritesEveryKey) {
    GameData* data = Start();
    EXPECT_TRUE(GameData::allDataLoaded);
    EXPECT_TRUE(Logged("All Data Loaded!!!"));
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->CoinFake, 0);
    for (auto type : {ItemResourceType::Knife, ItemResourceType::Fork, ItemResourceType::Shuffle,
                      ItemResourceType::DestroyFruitBase})
        EXPECT_EQ(data->ListItemResourceUserData()[type], (ItemResourceUserData{2, false}));
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->CurrentLevelInModeLevel(), 1);
    EXPECT_TRUE(data->CheckSkinUnlock(0));
    EXPECT_EQ(data->SkinSelectedID(), 0);
    EXPECT_EQ(data->TrySkinSelectedID(), -1);
    EXPECT_TRUE(data->Music() && data->SoundFX() && data->Vibrate() && data->GDPR());
    EXPECT_EQ(data->MasterVolume(), 1.0f);
    EXPECT_EQ(data->ListScoreRankWeek(), std::vector<int32_t>(6, 0));
    // The stored day is the day of the month: the fixture's clock reads 14 March, hence 14.
    EXPECT_EQ(data->CurrentDayWatchAds(), 14);
    EXPECT_EQ(data->DayLogin().Ticks(), 1);
    // Each key has a file of its own, so a full first write leaves as many files as there are
    // keys.
    EXPECT_EQ(FilesInFolder().size(), kAllData.size());
    EXPECT_EQ(
        FileText(eData::ListItemResourceUserData),
        R"({"value":{"list":[{"key":5,"value":{"amount":2,"isTutorial":false}},)"
        R"({"key":6,"value":{"amount":2,"isTutorial":false}},{"key":7,"value":{"amount":2,"isTutorial":false}},)"
        R"({"key":8,"value":{"amount":2,"isTutorial":false}}]}})");

    // The second start reads the same values and writes nothing.
    DataField first = data->Data;
    // With opening set to fail, a write during the second start would leave an error in the log.
    // Start clears the log first and Flush runs what is queued, so the loop below sees the errors
    // of this start.
    AtomicFile::InjectFailure(AtomicFile::Step::Open, EIO);
    data = Start();
    SaveGameData::Flush();
    AtomicFile::ClearInjectedFailure();
    EXPECT_EQ(data->Data, first);
    for (const auto& l : logs) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(GameDataTest, ChangesAreStoredAtOnceAndReadOnTheNextStart) {
    GameData* data = Start();
    data->SetCoin(340);
    data->SetDiamond(12);
    data->SetMusicVolume(0.35f);
    data->SetVibrate(false);
    data->UnlockSkin(4);
    data->SetSkinSelectedID(4);
    data->SetDayCheckWeek(Ombrix::Helper::DateTime::FromParts(2024, 3, 10));
    // Emptied through the reference the getter returns, so the two entries counted after the
    // restart come from SaveBoard.
    data->SavedFruitList().clear();
    data->SaveBoard(
        {{3, true, {0.5f, 2.0f}, {0, 0, 0.5f, 0.8660254f}}, {1, true, {-1.0f, 0.25f}, {0, 0, 0, 1}}});
    data->SetListScoreTotal(0, 900);
    data->SetIsShowTutorialItemFork(true);
    EXPECT_EQ(data->CoinFake, 0);  // the counters catch up when told
    data->SetDataFake();
    EXPECT_EQ(data->CoinFake, 340);

    // A copy, because the next Start destroys the component that holds the original.
    DataField changed = data->Data;
    data = Start();
    EXPECT_EQ(data->Data, changed);
    EXPECT_EQ(data->CoinFake, 340);
    EXPECT_EQ(data->DiamondFake, 12);
    EXPECT_EQ(data->DayCheckWeek().Day(), 10);
    EXPECT_EQ(data->SavedFruitList().size(), 2u);
    EXPECT_TRUE(data->IsShowTutorialItemFork());
}

TEST_F(GameDataTest, CurrentLevelRaisesTheUnlockedLevelButNeverLowersIt) {
    GameData* data = Start();
    data->SetLevelUnlocked(3);
    // Level 5 is above the unlocked 3 and lifts it to 5; going back to level 2 then leaves 5 in
    // place.
    data->SetCurrentLevel(5);
    EXPECT_EQ(data->LevelUnlocked(), 5);
    data->SetCurrentLevel(2);
    EXPECT_EQ(data->LevelUnlocked(), 5);
    data->SetCurrentLevelInModeLevel(7);
    EXPECT_EQ(data->LevelUnlockedInModeLevel(), 7);

    EXPECT_EQ(data->CurrentLevelOfMode(), 2);
    // The hook decides which of the two level counters is read: 2 without it, 7 once it answers
    // true.
    GameData::isLevelModeActive = [] { return true; };
    EXPECT_EQ(data->CurrentLevelOfMode(), 7);
    // The hook is static and would still answer true for later starts and tests.
    GameData::isLevelModeActive = nullptr;

    data = Start();
    EXPECT_EQ(data->CurrentLevel(), 2);
    EXPECT_EQ(data->LevelUnlocked(), 5);
    EXPECT_EQ(data->CurrentLevelInModeLevel(), 7);
}

TEST_F(GameDataTest, MissingEntriesAreMadeAndStoredOnFirstRead) {
    GameData* data = Start();
    LevelPlayInfoData level = data->GetLevelPlayInfoData(7);
    // The new record carries the id that was asked for, with its counts at 0, and the file already
    // holds it before a setter is called.
    EXPECT_EQ(level, (LevelPlayInfoData{7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(
        FileText(eData::DictLevelPlayInfoData),
        R"({"value":{"list":[{"key":7,"value":{"levelId":7,"playCount":0,"victoryCount":0,"loseCount":0,)"
        R"("deadCount":0,"reviveCount":0,"skipCount":0,"replayCount":0,"score":0}}]}})");
    level.playCount = 3;
    data->SetLevelPlayInfoData(level);
    // The entry exists by now, so this read finds it and stores nothing.
    EXPECT_FALSE(Writes([&] { EXPECT_EQ(data->GetLevelPlayInfoData(7).playCount, 3); }));
    EXPECT_TRUE(data->GetLevelPlayInfoDataModeLevel(7) == (LevelPlayInfoData{7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(data->Data.dictLevelPlayInfoDataModeLevel.ContainsKey(7));

    TimeResourceData timer = data->GetTimeResourceData(ItemResourceType::Heart);
    // A timer made on first read takes the current clock time, 14 March 09:30, in all four of its
    // time fields.
    EXPECT_EQ(timer, (TimeResourceData{ItemResourceType::Heart, "03/14/2024 09:30:00", "03/14/2024 09:30:00",
                                       false, "03/14/2024 09:30:00", "03/14/2024 09:30:00"}));
    EXPECT_NE(FileText(eData::ListTimeResourceData).find(R"("key":4)"), std::string::npos);

    // A booster without an entry starts with one.
    data->ListItemResourceUserData().Remove(ItemResourceType::Shuffle);
    // Reading the tutorial flag is enough to make the missing entry. It starts with an amount of
    // 1, unlike the 2 a fresh install gives.
    EXPECT_FALSE(data->IsShowTutorialItemShuffle());
    EXPECT_EQ(data->ListItemResourceUserData()[ItemResourceType::Shuffle], (ItemResourceUserData{1, false}));

    data = Start();
    EXPECT_EQ(data->GetLevelPlayInfoData(7).playCount, 3);
    EXPECT_EQ(data->GetTimeResourceData(ItemResourceType::Heart), timer);
    EXPECT_EQ(data->ListItemResourceUserData()[ItemResourceType::Shuffle].amount, 1);
}

TEST_F(GameDataTest, UnchangedValuesAndInvalidIndexesWriteNothing) {
    GameData* data = Start();
    EXPECT_FALSE(Writes([&] { data->UnlockSkin(0); }));
    EXPECT_FALSE(Writes([&] { data->SetSkinSelectedID(0); }));
    EXPECT_FALSE(Writes([&] { data->SetTrySkinSelectedID(-1); }));
    // The score lists hold six places, so valid indexes run from 0 to 5. Both 6 and -1 are
    // ignored, while 5 below is the last one that is stored.
    EXPECT_FALSE(Writes([&] { data->SetListScoreDay(6, 50); }));
    EXPECT_FALSE(Writes([&] { data->SetListScoreWeek(-1, 50); }));
    EXPECT_EQ(data->ListScoreRankToday(), std::vector<int32_t>(6, 0));
    EXPECT_TRUE(Writes([&] { data->SetListScoreDay(5, 50); }));
    EXPECT_TRUE(Writes([&] { data->UnlockSkin(2); }));
    EXPECT_EQ(data->ListSkinUnlockedID(), (std::vector<int32_t>{0, 2}));
}

TEST_F(GameDataTest, AFailedWriteKeepsTheValueForThisRun) {
    GameData* data = Start();
    data->SetCoin(10);
    // Writes first flushes the 10 set above, so 10 is on disk when storing 75 fails. The running
    // game keeps 75 and the next start reads 10 again.
    EXPECT_TRUE(Writes([&] { data->SetCoin(75); }));
    EXPECT_EQ(data->Coin(), 75);
    EXPECT_TRUE(Logged("Coin : "));
    data = Start();
    EXPECT_EQ(data->Coin(), 10);
}

TEST_F(GameDataTest, AdCountersResetOnANewCalendarDayOnly) {
    GameData* data = Start();
    data->SetNumberOfTimesWatchAdsCoin(3);
    data->SetNumberOfTimesWatchAdsItemBooster(5);

    data = Start();  // same day
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoin(), 3);
    EXPECT_EQ(data->NumberOfTimesWatchAdsItemBooster(), 5);

    // Both dates have day number 14, so a comparison by that number alone would see no new day and
    // keep the 3 views.
    SetToday(2024, 4, 14);  // a month later, same day of the month: a new day all the same
    data = Start();
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoin(), 0);
    EXPECT_EQ(data->CurrentDayWatchAds(), 14);
    data->SetNumberOfTimesWatchAdsCoin(3);
    // The reset happens once for a new day: another start on the same date keeps the views counted
    // since.
    data = Start();
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoin(), 3);

    SetToday(2024, 4, 15);
    data = Start();
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoin(), 0);
    EXPECT_EQ(data->NumberOfTimesWatchAdsItemBooster(), 0);
    EXPECT_EQ(data->CurrentDayWatchAds(), 15);
    data = Start();
    EXPECT_EQ(data->CurrentDayWatchAds(), 15);
}

TEST_F(GameDataTest, TheDailyResetFollowsTheWallClock) {
    // No test clock: dates come from the engine's wall clock, fixed here through ORCHARD_NOW.
    Ombrix::Helper::DateTime::SetNowSource(nullptr);
    setenv(Ombrix::Engine::WallClock::kVariable, "2026-12-22 23:59:00", 1);
    // The clock has to be reset after the variable changes for the new time to count.
    Ombrix::Engine::WallClock::Reset();
    GameData* data = Start();
    EXPECT_EQ(data->CurrentDayWatchAds(), 22);
    data->SetNumberOfTimesWatchAdsCoin(4);
    data->SetNumberOfTimesWatchAdsItemBooster(2);

    // At 60 frames a second, 61 * 60 = 3660 frames are 61 seconds, which takes 23:59:00 to
    // 00:00:01 on the 23rd. The counter still reads 4, as the running GameData is not started
    // again.
    Frames(61 * 60);  // a simulated minute and a second: past midnight, but the reset runs only at start
    EXPECT_EQ(Ombrix::Helper::DateTime::Now().Day(), 23);
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoin(), 4);

    setenv(Ombrix::Engine::WallClock::kVariable, "2026-12-23 08:00:00", 1);
    Ombrix::Engine::WallClock::Reset();
    // This start finds day 22 stored and 23 on the clock, so both counters go back to 0.
    data = Start();
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoin(), 0);
    EXPECT_EQ(data->NumberOfTimesWatchAdsItemBooster(), 0);
    EXPECT_EQ(data->CurrentDayWatchAds(), 23);
}

TEST_F(GameDataTest, RemainingAdsAreTheLimitMinusTheViewsNeverBelowZero) {
    GameData* data = Start();
    data->SetNumberOfTimesWatchAdsItemBooster(5);
    // The largest limit minus this negative count is 4294967294, beyond 32 bits. The result has to
    // stop at 2147483647 instead of wrapping round. The booster side checks the other end: 3 - 5
    // is below zero and gives 0.
    data->SetNumberOfTimesWatchAdsCoin(-2147483647);
    GameData::adLimits = {2147483647, 3};
    EXPECT_EQ(data->NumberOfTimesWatchAdsItemBoosterRemainning(), 0);
    EXPECT_FALSE(data->IsWatchAdsItemBoosterUnlimited());
    EXPECT_EQ(data->NumberOfTimesWatchAdsCoinRemainning(), 2147483647);
    // A limit of 0 means no limit for coins, and the booster side has 9 - 5 = 4 views left.
    GameData::adLimits = {0, 9};
    EXPECT_EQ(data->NumberOfTimesWatchAdsItemBoosterRemainning(), 4);
    EXPECT_TRUE(data->IsWatchAdsCoinUnlimited());
}

}  // namespace
