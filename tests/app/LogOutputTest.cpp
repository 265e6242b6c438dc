#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

struct RunResult {
    int status = -1;
    std::string err;
};

// Runs the built binary with `args`, keeping what it printed on stderr (stdout is dropped).
RunResult RunBinary(const std::string& args, const std::filesystem::path& errFile) {
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    RunResult run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-log");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path LogOf(const std::filesystem::path& data) {
        return data / "logs" / "orchard-tumble.log";
    }
    std::filesystem::path folder;
};

}  // namespace

// A run without faults is quiet on the terminal; the data folder's log keeps every line, and --verbose prints
// them all. A tuning server that cannot be reached is playing offline: an info line, not a warning.
TEST_F(LogOutputTest, StderrShowsOnlyFaultsAndTheLogFileKeepsEverything) {
    const std::string offline = " --tuning-url http://127.0.0.1:9/tuning.json";
    auto quiet = folder / "quiet";
    RunResult run =
        RunBinary("--headless --autoplay --seed 3 --drops 20 --data-dir " + quiet.string() + offline,
                  folder / "quiet.err");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::string log = ReadFile(LogOf(quiet));
    EXPECT_NE(log.find("[info] All Data Loaded"), std::string::npos) << log.substr(0, 2000);
    EXPECT_NE(log.find("[info] RemoteConfig: fetch of 'http://127.0.0.1:9/tuning.json' failed"),
              std::string::npos);
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    // A headless run in its own temporary folder is as quiet.
    run = RunBinary("--headless --seconds 12 --seed 1", folder / "temporary.err");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    auto loud = folder / "loud";
    run = RunBinary("--headless --seconds 8 --verbose --data-dir " + loud.string(), folder / "loud.err");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("[info] All Data Loaded"), std::string::npos) << run.err;

    // The second run appends to the first one's file.
    run = RunBinary("--headless --seconds 4 --data-dir " + quiet.string(), folder / "again.err");
    ASSERT_EQ(run.status, 0);
    std::string twice = ReadFile(LogOf(quiet));
    EXPECT_GT(twice.size(), log.size());
    EXPECT_EQ(twice.substr(0, log.size()), log);
}

// A fault still reaches the terminal, and the file.
TEST_F(LogOutputTest, ErrorsStillPrint) {
    auto data = folder / "data";
    RunResult run = RunBinary("--headless --seconds 2 --data-dir " + data.string() + " --screenshot " +
                                  (folder / "no-such-folder" / "x.png").string(),
                              folder / "fault.err");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("[error] "), std::string::npos) << run.err;
    EXPECT_NE(ReadFile(LogOf(data)).find("[error] "), std::string::npos);
}
