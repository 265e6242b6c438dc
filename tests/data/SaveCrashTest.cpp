/*
 * Kills child processes while they save and then checks, in the parent, that the files hold whole
 * values. Each round writes values derived from its number into six keys in a fixed order, and
 * LoadRounds works the number back out of what it reads. The parent waits for the child to be gone
 * before it loads, so nobody writes during the check. One test kills at random moments, the other
 * at each step of replacing a single file.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SaveFolderFixture.h"
#include "data/DataField.h"
#include "data/SaveGameData.h"

using namespace Ombrix::SaveData;
using Ombrix::Engine::AtomicFile;

namespace {

// Keys of every kind of value; round r writes a value derived from r into each, in this order.
struct RoundValues {
    int32_t coin = 0;
    int64_t dayLogin = 0;
    float masterVolume = 0;
    std::vector<int32_t> listScoreRank;
    DataField::LevelPlayInfoDict levels;
    DataField::TimeResourceDict timers;
};

constexpr int kListLength = 400;
constexpr int kLevels = 24;

std::string TimerText(int r) {
    // The six characters before the number and the dots after it matter to LoadRounds, which
    // rebuilds this text to find one that was cut short.
    return "round " + std::to_string(r) + std::string(200, '.');
}

// The order of these writes must match the order in which LoadRounds lists its results. The crash
// test compares neighbours in that list and would fail if the two differed.
void WriteRound(int r) {
    SaveGameData::SaveData(eData::Coin, int32_t(r));
    SaveGameData::SaveData(eData::DayLogin, int64_t(r) * 1000003);
    SaveGameData::SaveData(eData::MasterVolume, float(r));
    SaveGameData::SaveData(eData::ListScoreRank, std::vector<int32_t>(kListLength, r));
    DataField::LevelPlayInfoDict levels;
    for (int i = 1; i <= kLevels; ++i) levels.Add(i, {i, r, 0, 0, 0, 0, 0, 0, r * 10});
    SaveGameData::SaveData(eData::DictLevelPlayInfoData, levels);
    DataField::TimeResourceDict timers;
    timers.Add(ItemResourceType::Heart, {ItemResourceType::Heart, TimerText(r), "", r % 2 == 0, "", ""});
    SaveGameData::SaveData(eData::ListTimeResourceData, timers);
}

// The round each key holds, or -1 when the key does not hold a whole value of any round.
std::vector<int> LoadRounds() {
    DataField defaults;
    RoundValues v{defaults.coin,
                  defaults.dayLogin,
                  defaults.masterVolume,
                  defaults.listScoreRank,
                  defaults.dictLevelPlayInfoData,
                  defaults.listTimeResourceData};
    SaveGameData::LoadData(eData::Coin, v.coin);
    SaveGameData::LoadData(eData::DayLogin, v.dayLogin);
    SaveGameData::LoadData(eData::MasterVolume, v.masterVolume);
    SaveGameData::LoadData(eData::ListScoreRank, v.listScoreRank);
    SaveGameData::LoadData(eData::DictLevelPlayInfoData, v.levels);
    SaveGameData::LoadData(eData::ListTimeResourceData, v.timers);

    std::vector<int> rounds;
    rounds.push_back(v.coin > 0 ? v.coin : -1);
    // Round 2 is stored as 2000006. A number that is not a multiple of 1000003 cannot come from
    // WriteRound and counts as lost.
    rounds.push_back(v.dayLogin > 0 && v.dayLogin % 1000003 == 0 ? int(v.dayLogin / 1000003) : -1);
    rounds.push_back(v.masterVolume > 0 ? int(v.masterVolume) : -1);
    // The first element names the round, but a list of another length gives -1, and so does one
    // element that differs, as a mix of two rounds would.
    int listRound = v.listScoreRank.size() == size_t(kListLength) ? v.listScoreRank[0] : -1;
    for (int x : v.listScoreRank)
        if (x != listRound) listRound = -1;
    rounds.push_back(listRound);
    int levelRound = v.levels.Count() == kLevels ? v.levels[1].playCount : -1;
    // Every entry has to agree with the first one: in round 3 each level has a playCount of 3 and
    // a score of 30. After one mismatch the result stays -1.
    for (auto& [id, info] : v.levels)
        if (info.levelId != id || info.playCount != levelRound || info.score != levelRound * 10)
            levelRound = -1;
    rounds.push_back(levelRound);
    int timerRound = -1;
    if (const auto* t = v.timers.Find(ItemResourceType::Heart); t && v.timers.Count() == 1) {
        // Skips "round " and reads digits up to the first dot, so round 12 gives 12. The next line
        // then compares the whole text and the even-or-odd flag with what that round would have
        // written.
        timerRound = std::atoi(t->lastTime.c_str() + 6);
        if (t->lastTime != TimerText(timerRound) || t->isUnlimited != (timerRound % 2 == 0)) timerRound = -1;
    }
    rounds.push_back(timerRound);
    return rounds;
}

class SaveCrashTest : public SaveTest::SaveFolderFixture {
protected:
    bool NoTemporaryFiles() const {
        for (const auto& name : FilesInFolder())
            if (name.find(".tmp") != std::string::npos) return false;
        return true;
    }
};

// A writer killed at random moments: after every kill each key holds a whole value, the keys hold the
// rounds in write order (a prefix one round ahead), and no value goes back to an earlier round.
TEST_F(SaveCrashTest, WriterKilledAtRandomMomentsLeavesEveryKeyOldOrNew) {
    WriteRound(1);
    std::vector<int> before = LoadRounds();
    ASSERT_EQ(before, std::vector<int>(6, 1));

    // The fixed seed repeats the same delays, though where a kill lands still depends on how fast
    // the child runs.
    std::mt19937 random(20240314);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int killedMidRound = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // An interrupted round is written again from its first key.
        const int start = before.front() != before.back() ? before.front() : before.front() + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Runs until the kill, so the child does not return into the test code it shares with
            // the parent.
            for (int r = start;; ++r) WriteRound(r);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; a writer still running could change the files
        // while they are read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::vector<int> after = LoadRounds();
        EXPECT_TRUE(NoTemporaryFiles());
        for (size_t k = 0; k < after.size(); ++k) {
            ASSERT_GT(after[k], 0) << "key " << k << " lost its value";
            ASSERT_GE(after[k], before[k]) << "key " << k << " went back";
            if (k > 0) {
                // Keys are written in order, so a later one cannot be newer: {7,7,6,6,6,6} is
                // fine, {6,7,6,6,6,6} is not.
                ASSERT_LE(after[k], after[k - 1]) << "key " << k << " is ahead of an earlier key";
            }
        }
        ASSERT_LE(after.front() - after.back(), 1);
        // Adds 1 when the first and last key are from different rounds, which means the kill fell
        // inside a round.
        killedMidRound += after.front() != after.back();
        before = after;
    }
    // The kills did land inside rounds, not only between them.
    EXPECT_GT(killedMidRound, 0);
    RecordProperty("killedMidRound", killedMidRound);
}

// A crash at each step of a replace: before the rename the old value stays, after it the new one.
TEST_F(SaveCrashTest, CrashAtEveryStepOfAReplaceLeavesTheOldOrTheNewValue) {
    struct Case {
        AtomicFile::Step step;
        int32_t expected;
    };
    const Case cases[] = {{AtomicFile::Step::Open, 1},
                          {AtomicFile::Step::Write, 1},
                          {AtomicFile::Step::Sync, 1},
                          {AtomicFile::Step::Rename, 1},
                          {AtomicFile::Step::SyncFolder, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        // Sets the old value afresh for each case, since a case that gets past the rename leaves
        // the new one behind.
        SaveGameData::SaveData(eData::ListScoreRank, std::vector<int32_t>(kListLength, 1));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so it affects the child's copy of the program and the parent can
            // still save.
            AtomicFile::InjectCrash(c.step);
            SaveGameData::SaveData(eData::ListScoreRank, std::vector<int32_t>(kListLength, 2));
            SaveGameData::Flush();
            // Reached only if the crash did not happen, and then the signal check below fails.
            // Unlike exit, _exit does not run the exit handlers the child inherited from the test
            // program.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        std::vector<int32_t> loaded;
        SaveGameData::LoadData(eData::ListScoreRank, loaded);
        EXPECT_EQ(loaded, std::vector<int32_t>(kListLength, c.expected));
        EXPECT_TRUE(NoTemporaryFiles());
        // The text after the check is evaluated only when it fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(logs.empty()) << logs.front().text;
    }
}

}  // namespace
