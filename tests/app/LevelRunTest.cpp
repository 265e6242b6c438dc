// The bot's level-mode games through the binary: it wins levels, and a run repeats exactly.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace {
nlohmann::json RunReport(const std::string& args) {
    return TestSupport::ReportOf(TestSupport::RunBinary(args).out);
}
}  // namespace

TEST(LevelRunTest, TheBotWinsLevelsAndTwoRunsReportTheSame) {
    const std::string args = "--headless --autoplay --mode level --games 5 --seed 3 --report";
    nlohmann::json first = RunReport(args);
    ASSERT_TRUE(first.is_object());
    EXPECT_GE(first["levelsWon"].get<int>(), 1);
    // Each win moved the level on, from level 1.
    EXPECT_EQ(first["level"].get<int>(), 1 + first["levelsWon"].get<int>());
    EXPECT_GT(first["coins"].get<int>(), 0);
    EXPECT_EQ(RunReport(args), first);
}

TEST(LevelRunTest, ALevelFromTheCommandLineIsWhereTheGameStarts) {
    nlohmann::json report =
        RunReport("--headless --autoplay --mode level --level 7 --games 1 --seed 4 --report");
    ASSERT_TRUE(report.is_object());
    // One game: won, the next level; lost, the same.
    EXPECT_EQ(report["level"].get<int>(), 7 + report["levelsWon"].get<int>());
    // Past the list's end the last level is played.
    report = RunReport("--headless --autoplay --mode level --level 999 --seconds 5 --report");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["level"].get<int>(), 20);
}
