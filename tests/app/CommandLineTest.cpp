/*
 * Calls CommandLine::Parse directly, without starting the game, and checks either the options it
 * returns or the message it leaves behind. Accepted input is tried with values given as a separate
 * word and joined by an equals sign. Refused input comes from a table that pairs each argument
 * list with a piece of the expected message. Both tests go through one small wrapper, which lets a
 * caller leave the message out.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
// The message is copied out on success as well as on failure, so the returned optional, not the
// string, tells whether parsing worked.
std::optional<LaunchOptions> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
    std::string error;
    auto result = CommandLine::Parse(args, error);
    if (errorOut) *errorOut = error;
    return result;
}
}  // namespace

TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
    auto o = Parse({"--headless", "--seed", "3", "--seconds=10", "--screenshot", "out.png", "--content", "c",
                    "--demo", "physics"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->seed, 3u);
    EXPECT_DOUBLE_EQ(o->seconds, 10.0);
    EXPECT_EQ(o->screenshotPath, "out.png");
    EXPECT_EQ(o->contentDir, "c");
    EXPECT_EQ(o->demo, "physics");
    auto app = Parse({"--games=3", "--shots", "shots/", "--language", "French"});
    ASSERT_TRUE(app);
    EXPECT_EQ(app->games, 3);
    EXPECT_EQ(app->shotsDir, "shots/");
    EXPECT_EQ(app->language, "French");
    // The two flags go together here because --level without --mode level is refused, as the table
    // below checks.
    auto level = Parse({"--mode", "level", "--level=4"});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->mode, "level");
    EXPECT_EQ(level->level, 4);
}

TEST(CommandLineTest, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Several rows sit just past a limit or slip by a simpler check: 604801 is one second more
    // than a week (7 * 86400 = 604800), while 1e-300 is positive and 1e39 is finite, so testing
    // only sign and finiteness would let both through.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "needs a value"},
        {{"--seed", "-4"}, "bad value '-4' for --seed"},
        {{"--seed", "12x"}, "bad value"},
        {{"--seconds", "0"}, "bad value '0' for --seconds"},
        {{"--seconds", "nan"}, "bad value"},
        {{"--seconds", "inf"}, "bad value"},
        {{"--seconds", "1e-300"}, "bad value '1e-300' for --seconds"},
        {{"--seconds", "1e39"}, "bad value '1e39' for --seconds"},
        {{"--seconds", "604801"}, "bad value"},
        {{"--tuning-url", "ftp://example.com/t.json"}, "bad value"},
        {{"--tuning-url", "http://" + std::string(20000, 'a') + "/t.json"}, "bad value"},
        {{"--tuning-url", "http://example.com/" + std::string(2100, 'p')}, "bad value"},
        {{"--demo", "space"}, "bad value 'space' for --demo"},
        {{"--headless=yes"}, "takes no value"},
        {{"headless"}, "unknown option"},
        {{"--games", "0"}, "bad value '0' for --games"},
        {{"--mode", "puzzle"}, "bad value 'puzzle' for --mode"},
        {{"--level", "0", "--mode", "level"}, "bad value '0' for --level"},
        {{"--level", "3"}, "--level needs --mode level"},
        {{"--skin", "6"}, "bad value '6' for --skin"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
