// The bot's plays (greedy, random, careful) and the simulator's spread of games over levels.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"
#include "app/AutoPlayerCareful.h"
#include "app/simulate/GameLine.h"
#include "app/simulate/SimRunner.h"

namespace {

using Piece = AutoPlayerCareful::Piece;

float Choose(const std::vector<Piece>& pile, int kind, float r, const std::vector<int>& wanted = {}) {
    std::mt19937_64 rng(1);
    return AutoPlayerCareful::ChooseX(pile, AutoPlayerCareful::Box{}, kind, r, wanted, rng);
}

// A floor of kind-0 fruits (radius 0.5) across the box on the game's floor (y = -6.3), so that no drop
// reaches the floor itself; the dead line is at y = 4.
std::vector<Piece> Floor() {
    std::vector<Piece> pile;
    for (float x = -5.0f; x <= 5.01f; x += 1.0f) pile.push_back({x, -5.8f, 0.5f, 0, true});
    return pile;
}

}  // namespace

TEST(CarefulBotTest, ADropFirstTouchesTheHighestFruitUnderIt) {
    const std::vector<Piece> pile = {{0.0f, 0.0f, 1.0f, 3, true}, {3.0f, 5.0f, 1.0f, 3, true}};
    struct Case {
        float x;
        float y;
        const Piece* hit;
    } cases[] = {
        {0.0f, 2.0f, &pile[0]},                     // straight on top
        {1.0f, std::sqrt(3.0f), &pile[0]},          // on its shoulder
        {2.5f, 5.0f + std::sqrt(3.75f), &pile[1]},  // within reach of both: the higher one
        {-3.0f, 0.0f, nullptr},                     // nothing under it: the floor
    };
    for (const Case& c : cases) {
        auto landing = AutoPlayerCareful::LandAt(pile, c.x, 1.0f);
        EXPECT_EQ(landing.hit, c.hit) << c.x;
        if (c.hit) {
            EXPECT_NEAR(landing.y, c.y, 1e-5) << c.x;
        }
    }
}

TEST(CarefulBotTest, ItMergesAvoidsTheLineAndServesTheOrder) {
    // What the chosen drop first touches (a merge happens on touching a fruit of the same kind).
    auto touches = [](const std::vector<Piece>& pile, int kind, float r,
                      const std::vector<int>& wanted = {}) {
        auto landing = AutoPlayerCareful::LandAt(pile, Choose(pile, kind, r, wanted), r);
        return landing.hit ? int(landing.hit - pile.data()) : -1;
    };
    // A fruit of the aimed kind on the floor: drop onto it.
    auto pile = Floor();
    const int target = int(pile.size());
    pile.push_back({2.0f, -4.55f, 0.75f, 2, true});
    EXPECT_EQ(touches(pile, 2, 0.75f), target);
    // Still falling, it scores as no merge.
    const float onTarget = AutoPlayerCareful::Weigh(pile, {}, 2, 0.75f, 2.0f, {});
    pile.back().down = false;
    EXPECT_LT(AutoPlayerCareful::Weigh(pile, {}, 2, 0.75f, 2.0f, {}), onTarget - 50.0f);

    // A column that reaches the dead line is passed over for a low place, though the low place buries a
    // smaller fruit and the column's top does not.
    pile = Floor();
    pile.push_back({-3.0f, 3.2f, 0.6f, 3, true});
    EXPECT_NE(touches(pile, 1, 0.6f), target);

    // Each aimed kind finds its match among several.
    pile = Floor();
    pile.push_back({-3.0f, -4.7f, 0.6f, 3, true});
    pile.push_back({3.0f, -4.4f, 0.9f, 4, true});
    EXPECT_EQ(touches(pile, 3, 0.6f), target);
    EXPECT_EQ(touches(pile, 4, 0.9f), target + 1);
    // A merge that would stand over the line is left, unless the level's order still wants the kind it makes.
    pile = Floor();
    pile.push_back({-3.0f, 3.0f, 0.6f, 1, true});
    EXPECT_NE(touches(pile, 1, 0.6f), target);
    EXPECT_EQ(touches(pile, 1, 0.6f, {2}), target);
}

TEST(SimLevelsTest, SeedsSpreadOverTheLevelsBySeedAlone) {
    SimRunner::Setup setup;
    setup.mode = "level";
    setup.firstLevel = 3;
    setup.lastLevel = 5;
    const int expected[] = {5, 3, 4, 5, 3, 4, 5};  // seeds 0..6
    for (uint64_t seed = 0; seed < 7; ++seed) EXPECT_EQ(SimRunner::LevelOf(setup, seed), expected[seed]);
    setup.mode = "endless";
    EXPECT_EQ(SimRunner::LevelOf(setup, 4), 0);
    setup.mode = "level";
    setup.firstLevel = 0;
    EXPECT_EQ(SimRunner::LevelOf(setup, 4), 0);
}

TEST(SimLevelsTest, AGameLineKnowsTheLevelItStartedAt) {
    struct Case {
        int start, endLevel, won;
        bool lost;
        int level;
        const char* reason;
    } cases[] = {
        {5, 6, 1, false, 5, "won"},    {5, 5, 0, true, 5, "lost"},
        {20, 20, 1, false, 20, "won"},  // the last level stays the level after its win
        {25, 20, 0, true, 20, "lost"},  // past the last: the last was played
        {0, 4, 3, false, 1, "won"},     // from level 1, three won
        {0, 2, 0, false, 2, "time"},
    };
    for (const Case& c : cases) {
        nlohmann::json report = {{"level", c.endLevel}, {"levelsWon", c.won}, {"lost", c.lost}};
        GameLine line = GameLine::FromReport(9, report, true, c.start);
        EXPECT_EQ(line.level, c.level) << c.start << " " << c.endLevel;
        EXPECT_EQ(line.reason, c.reason) << c.start << " " << c.endLevel;
    }
    // A line written before the bot had a choice is the greedy bot's.
    std::string why;
    auto old = GameLine::Parse(R"({"seed":3,"drops":10,"reason":"lost"})", why);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->bot, "greedy");
}

// Whole bot runs of the binary: each play repeats itself for a seed, and the three play differently.
TEST(BotPlayRunTest, EachPlayRepeatsForASeedAndTheyDiffer) {
    const std::string common = "--headless --autoplay --games 1 --seed 3 --seconds 400 --report";
    auto run = [&](const std::string& bot) {
        return TestSupport::ReportOf(
            TestSupport::RunBinary(common + (bot.empty() ? "" : " --bot " + bot)).out);
    };
    nlohmann::json plain = run("");
    ASSERT_TRUE(plain.is_object());
    // Greedy is the bot's play when none is named.
    EXPECT_EQ(run("greedy"), plain);
    nlohmann::json random = run("random"), careful = run("careful");
    ASSERT_TRUE(random.is_object());
    ASSERT_TRUE(careful.is_object());
    EXPECT_EQ(run("random"), random);
    EXPECT_EQ(run("careful"), careful);
    EXPECT_NE(random["spawnedKinds"], plain["spawnedKinds"]);
    EXPECT_NE(careful["spawnedKinds"], plain["spawnedKinds"]);
    EXPECT_NE(careful["spawnedKinds"], random["spawnedKinds"]);
    // The simulator's game of that seed (in a scratch folder without syncs) is the same game.
    const auto lines = TestSupport::UniqueTempFolder("orchard-bot-lines").string() + ".jsonl";
    EXPECT_EQ(
        TestSupport::RunBinary("simulate --seeds 3..3 --bot careful --max-seconds 400 --out " + lines).status,
        0);
    std::ifstream in(lines);
    std::string text, why;
    std::getline(in, text);
    auto line = GameLine::Parse(text, why);
    ASSERT_TRUE(line) << why;
    GameLine direct = GameLine::FromReport(3, careful, false);
    direct.bot = "careful";
    EXPECT_EQ(line->ToJson(), direct.ToJson());
    std::filesystem::remove(lines);
    // A recording holds the pointer events, not the bot: a careful run replays alone, to the same report.
    const auto recording = TestSupport::UniqueTempFolder("orchard-bot-record");
    const std::string file = recording.string() + ".txt";
    auto recorded = TestSupport::RunBinary(common + " --bot careful --record " + file);
    auto replayed = TestSupport::RunBinary("--headless --report --replay " + file);
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(TestSupport::ReportOf(replayed.out), TestSupport::ReportOf(recorded.out));
    EXPECT_EQ(TestSupport::ReportOf(recorded.out), careful);
    std::filesystem::remove(file);
    // Without the bot, or with another name, the flag is refused.
    for (const char* bad : {"--headless --bot careful --seconds 1", "--headless --autoplay --bot strong"})
        EXPECT_EQ(TestSupport::RunBinary(bad).status, 2) << bad;
}
