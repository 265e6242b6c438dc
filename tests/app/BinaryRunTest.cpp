#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace {

// Runs the built game binary with `args`; returns its exit status.
// Runs the binary and returns what it printed on stdout.
std::string RunForOutput(const std::string& args) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The report without its wall-clock figure.
nlohmann::json Report(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) json.erase("wallSeconds");
    return json;
}

int RunBinary(const std::string& args) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BinaryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-run");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(BinaryRunTest, HeadlessDemoWritesTheSamePictureEveryRun) {
    auto a = folder / "a.png", b = folder / "b.png";
    ASSERT_EQ(RunBinary("--headless --demo physics --seconds 4 --seed 3 --screenshot " + a.string()), 0);
    ASSERT_EQ(RunBinary("--headless --demo physics --seconds 4 --seed 3 --screenshot " + b.string()), 0);
    std::string first = ReadFile(a);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(first, ReadFile(b));
    // Another seed drops other balls.
    auto c = folder / "c.png";
    ASSERT_EQ(RunBinary("--headless --demo physics --seconds 4 --seed 4 --screenshot " + c.string()), 0);
    EXPECT_NE(first, ReadFile(c));
}

TEST_F(BinaryRunTest, BadFlagsExitWithStatusTwo) {
    EXPECT_EQ(RunBinary("--no-such-flag"), 2);
    EXPECT_EQ(RunBinary("--seconds abc"), 2);
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--headless --content " + (folder / "missing").string() + " --seconds 1"), 1);
}

TEST_F(BinaryRunTest, AutoplayRepeatsAndARecordedGameReplaysToTheSameReport) {
    std::string run = "--headless --autoplay --seed 7 --drops 40 --report";
    auto first = Report(RunForOutput(run + " --record " + (folder / "input.txt").string()));
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["drops"], 40);
    EXPECT_GT(first["merges"].get<int>(), 0);
    // Every drop is counted under its kind; no game has ended, so nothing is ranked yet.
    ASSERT_EQ(first["spawnedKinds"].size(), 11u);
    int dropped = 0;
    for (const auto& n : first["spawnedKinds"]) dropped += n.get<int>();
    EXPECT_EQ(dropped, 40);
    EXPECT_EQ(first["bestScore"], 0);
    EXPECT_GE(first["coins"].get<int>(), 0);
    EXPECT_EQ(first, Report(RunForOutput(run)));
    auto replayed = Report(
        RunForOutput("--headless --seed 7 --drops 40 --report --replay " + (folder / "input.txt").string()));
    EXPECT_EQ(first, replayed);
    EXPECT_EQ(RunBinary("--headless --replay " + (folder / "missing.txt").string()), 2);
}

TEST_F(BinaryRunTest, WithoutAPlayerTheGameWaitsAtHome) {
    // Nobody presses play: no aimed fruit is ever made.
    auto report = Report(RunForOutput("--headless --seed 7 --seconds 8 --report"));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["drops"], 0);
    int spawned = 0;
    for (const auto& n : report["spawnedKinds"]) spawned += n.get<int>();
    EXPECT_EQ(spawned, 0);
}

// The whole app as a person plays it: splash, home, games lost and retried, a picture of each screen.
TEST_F(BinaryRunTest, GamesPlayedThroughTheScreensLeaveAPictureOfEach) {
    auto shots = folder / "shots";
    auto report =
        Report(RunForOutput("--headless --autoplay --games 2 --seed 5 --report --shots " + shots.string()));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["lost"], true);
    EXPECT_GT(report["bestScore"].get<int>(), 0);  // the lost games are ranked
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    auto has = [&](const std::string& screen) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) {
            return n.find("-" + screen + ".png") != std::string::npos;
        });
    };
    EXPECT_EQ(has("SPL"), 1);
    EXPECT_EQ(has("HomeMenu"), 1);
    // The first game, the one after the retry, and the game again after each new fruit popup.
    EXPECT_GE(has("NewFruitPopup"), 1);
    EXPECT_EQ(has("GamePlay"), 2 + has("NewFruitPopup"));
    EXPECT_EQ(has("LosePopup"), 2);
    ASSERT_FALSE(names.empty());
    EXPECT_NE(names.back().find("-exit.png"), std::string::npos);
    EXPECT_EQ(ReadFile(shots / names.front()).substr(1, 3), "PNG");
}

// Every language: a game from the splash to the loss popup names no term its tables lack.
TEST_F(BinaryRunTest, AGameInEveryLanguageFindsEveryTerm) {
    for (const char* language :
         {"English", "Spanish", "French", "German", "Portuguese", "Russian", "Italian"}) {
        SCOPED_TRACE(language);
        auto log = folder / (std::string(language) + ".log");
        std::string command = std::string(ORCHARD_BINARY) +
                              " --headless --autoplay --games 1 --seed 3 --language " + language +
                              " >/dev/null 2>" + log.string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::string text = ReadFile(log);
        EXPECT_EQ(text.find("Localization:"), std::string::npos)
            << text.substr(text.find("Localization:"), 200);
    }
    EXPECT_EQ(RunBinary("--headless --seconds 1 --language Klingon"), 1);
}
