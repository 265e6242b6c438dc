/*
 * Checks the simulator's results at two depths. The first tests build GameLine records by hand and
 * check the figures SimSummary draws from them, and that a line survives being written and parsed.
 * The later ones run the binary's simulate command in a temporary folder and compare its printed
 * summary, its line files and its exit status. Those runs rest on fixed seeds: the same seeds must
 * give the same text, whatever the number of workers or the split into shards.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/simulate/GameLine.h"
#include "app/simulate/SimSummary.h"

namespace {

// Makes a lost game that started at `level` and won `won` levels from there. With level 1 and won
// 2 it won levels 1 and 2 and lost level 3.
GameLine Game(uint64_t seed, int score, int drops, double seconds, int maxKind, int level = 0, int won = 0) {
    GameLine g;
    g.seed = seed;
    g.score = score;
    g.drops = drops;
    g.simSeconds = seconds;
    g.maxKind = maxKind;
    g.level = level;
    g.levelsWon = won;
    g.reason = "lost";
    return g;
}

// Returns what the run printed; the exit status is handed back only to callers that pass a
// pointer.
std::string Simulate(const std::string& args, int* status = nullptr) {
    auto run = TestSupport::RunBinary("simulate " + args);
    if (status) *status = run.status;
    return run.out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SimSummaryTest, SpreadsKindsAndLevelsOfAFixedSetOfGames) {
    // Given out of order: the summary does not depend on it.
    std::vector<GameLine> games = {Game(4, 400, 40, 40.0, 10, 2, 0), Game(1, 100, 10, 10.0, 3, 1, 2),
                                   Game(3, 300, 30, 30.0, 7, 1, 0), Game(2, 200, 20, 20.0, 5, 1, 1)};
    SimSummary s = SimSummary::Of(games);
    EXPECT_EQ(s.count, 4);
    EXPECT_DOUBLE_EQ(s.score.mean, 250.0);
    // With four games the median lies halfway between the middle two: (200 + 300) / 2 = 250.
    EXPECT_DOUBLE_EQ(s.score.median, 250.0);
    EXPECT_NEAR(s.score.p10, 130.0, 1e-9);  // between the two lowest, a tenth of the way of three gaps
    // Position 0.9 * 3 = 2.7 in the sorted scores: 300 plus 0.7 of the gap to 400.
    EXPECT_NEAR(s.score.p90, 370.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.length.median, 25.0);
    EXPECT_DOUBLE_EQ(s.maxKind.median, 6.0);
    // One entry for each kind from 0 to the highest reached, 10. An entry is the share of games
    // whose highest kind is at least that one: for kind 4 these are the games with 5, 7 and 10, so
    // 3 of 4.
    ASSERT_EQ(s.reachedKind.size(), 11u);
    EXPECT_DOUBLE_EQ(s.reachedKind[0], 1.0);
    EXPECT_DOUBLE_EQ(s.reachedKind[4], 0.75);
    EXPECT_DOUBLE_EQ(s.reachedKind[7], 0.5);
    EXPECT_DOUBLE_EQ(s.reachedKind[10], 0.25);
    // Level 1: three games played it (one lost there), two won it; level 2: won once of three; level 3:
    // played once and lost.
    EXPECT_EQ(s.levels[1].played, 3);
    EXPECT_EQ(s.levels[1].won, 2);
    EXPECT_EQ(s.levels[2].played, 3);
    EXPECT_EQ(s.levels[2].won, 1);
    EXPECT_EQ(s.levels[3].played, 1);
    EXPECT_EQ(s.levels[3].won, 0);
    EXPECT_EQ(SimSummary::Of({}).count, 0);
    // A single value has no gap to interpolate over, so it is its own quantile.
    EXPECT_DOUBLE_EQ(SimSummary::Quantile({5.0}, 0.9), 5.0);
}

TEST(SimSummaryTest, AGameLineReadsBackAsWritten) {
    GameLine g = Game(7, 321, 55, 61.5, 6, 3, 1);
    g.boostersUsed = {{"Knife", 2}};
    std::string why;
    auto back = GameLine::Parse(g.ToJson().dump(), why);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), g.ToJson());
    // Covers empty text, an object without its fields, a wrong top-level type, a negative seed, a
    // seed of the wrong type and text that is not JSON.
    for (const char* bad : {"", "{}", "[1]", "{\"seed\":-3}", "{\"seed\":\"x\"}", "not json"})
        EXPECT_FALSE(GameLine::Parse(bad, why)) << bad;
}

// Whole runs of the binary: the summary is the same however many workers play, and shards merge to the
// whole.
TEST(SimulateRunTest, TheSummaryIsTheSameWhateverTheJobsAndShardsMergeToTheWhole) {
    auto folder = TestSupport::UniqueTempFolder("orchard-simulate");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string common = " --mode endless --max-seconds 40 ";
    int status = -1;
    std::string one =
        Simulate("--seeds 3..6 --jobs 1" + common + "--out " + (folder / "one.jsonl").string(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(one.find("games 4"), std::string::npos) << one;
    std::string three =
        Simulate("--seeds 3..6 --jobs 3" + common + "--out " + (folder / "three.jsonl").string());
    EXPECT_EQ(one, three);
    // The files must match byte for byte, so the order of lines may not depend on which worker
    // finishes first.
    EXPECT_EQ(ReadFile(folder / "one.jsonl"), ReadFile(folder / "three.jsonl"));

    Simulate("--seeds 3..4 --jobs 2" + common + "--out " + (folder / "a.jsonl").string());
    Simulate("--seeds 5..5" + common + "--out " + (folder / "b.jsonl").string());
    Simulate("--seeds 6..6" + common + "--out " + (folder / "c.jsonl").string());
    // The three shards cover seeds 3 to 6 once each. They are named out of seed order, so the
    // merge may not rely on the order of its arguments.
    std::string merged = Simulate("--merge " + (folder / "c.jsonl").string() + " " +
                                  (folder / "a.jsonl").string() + " " + (folder / "b.jsonl").string());
    EXPECT_EQ(merged, one);

    // Bad requests say so.
    for (const char* bad : {"--seeds 5..2", "--games 0", "--jobs x", "--mode upside-down", "--no-such-flag",
                            "--games 9 --seeds 1..3", "--tuning /no/such/file", "--bot strong",
                            "--levels 0..3", "--levels 4..2", "--mode endless --levels 2..3"}) {
        // A refused request exits with 2, while a merge that meets an unreadable line, as below,
        // exits with 1.
        Simulate(bad, &status);
        EXPECT_EQ(status, 2) << bad;
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // binary reads it.
    std::ofstream(folder / "torn.jsonl") << "{\"seed\":1,\"drops\":3}\n{\"seed\":";
    Simulate("--merge " + (folder / "torn.jsonl").string(), &status);
    EXPECT_EQ(status, 1);
    std::filesystem::remove_all(folder);
}

// Games spread over levels: each line starts at the level its seed names and carries the bot, and the
// summary's win rates cover those levels alone.
TEST(SimulateRunTest, GamesStartAtTheChosenLevelsWithTheChosenBot) {
    auto folder = TestSupport::UniqueTempFolder("orchard-simulate");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int status = -1;
    std::string summary =
        Simulate("--seeds 1..3 --levels 4..6 --bot careful --jobs 3 --max-seconds 300 --out " +
                     (folder / "levels.jsonl").string(),
                 &status);
    EXPECT_EQ(status, 0) << summary;
    EXPECT_NE(summary.find("bot careful"), std::string::npos) << summary;
    std::ifstream in(folder / "levels.jsonl");
    std::string text, why;
    std::vector<GameLine> games;
    // Lines that do not parse are dropped here and show up as a wrong count below.
    while (std::getline(in, text))
        if (auto line = GameLine::Parse(text, why)) games.push_back(*line);
    ASSERT_EQ(games.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Seeds 1, 2 and 3 fall on levels 4, 5 and 6, and the lines come in seed order.
        EXPECT_EQ(games[size_t(i)].level, 4 + i);
        EXPECT_EQ(games[size_t(i)].bot, "careful");
        EXPECT_NE(games[size_t(i)].reason, "failed");
    }
    SimSummary s = SimSummary::Of(games);
    ASSERT_FALSE(s.levels.empty());
    EXPECT_EQ(s.levels.begin()->first, 4);
    EXPECT_LE(s.levels.rbegin()->first, 7);  // a won level 6 ends on 7 unplayed
    // count looks without inserting, whereas indexing would add an entry for level 1.
    EXPECT_EQ(s.levels.count(1), 0u);
    std::filesystem::remove_all(folder);
}
