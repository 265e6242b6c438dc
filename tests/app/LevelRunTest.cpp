// The bot's level-mode games through the binary: it wins levels, and a run repeats exactly.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
nlohmann::json RunReport(const std::string& args) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    auto json = nlohmann::json::parse(out, nullptr, false);
    if (json.is_object()) json.erase("wallSeconds");
    return json;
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
