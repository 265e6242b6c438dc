#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

RunResult Binary(const std::string& args) {
    RunResult run;
    std::string command = std::string(ORCHARD_BINARY) + " " + args + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        int code = pclose(pipe);
        run.status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    }
    return run;
}

nlohmann::json Report(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) json.erase("wallSeconds");
    return json;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordingReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-replay");
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

}  // namespace

// A recording holds how its run began and where it ended: replayed alone it is the same run, to the frame.
TEST_F(RecordingReplayTest, ARecordingAloneReplaysTheRunAndStopsAtItsLastFrame) {
    fs::path recording = folder / "run.txt";
    RunResult made =
        Binary("--headless --autoplay --seed 7 --drops 30 --report --record " + recording.string());
    ASSERT_EQ(made.status, 0);
    auto first = Report(made.out);
    ASSERT_TRUE(first.is_object());
    RunResult replayed = Binary("--replay " + recording.string());
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(Report(replayed.out), first);  // the same frames too: it stopped where the recording did

    // Flags that agree with the recording are taken; flags that contradict it are refused.
    EXPECT_EQ(Binary("--headless --seed 7 --replay " + recording.string()).status, 0);
    for (const char* contradiction : {"--seed 8", "--language French"})
        EXPECT_EQ(Binary(std::string(contradiction) + " --replay " + recording.string()).status, 2)
            << contradiction;
    // Another tuning makes another game: refused.
    EXPECT_EQ(Binary("--tuning-url http://127.0.0.1:9/tuning.json --replay " + recording.string()).status, 2);
}

TEST_F(RecordingReplayTest, AnEditedOrForeignRecordingIsRefused) {
    fs::path recording = folder / "run.txt";
    ASSERT_EQ(Binary("--headless --autoplay --seed 7 --drops 5 --record " + recording.string()).status, 0);
    const std::string text = ReadFile(recording);
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string edited = text;
        size_t at = edited.find(from);
        if (at != std::string::npos) edited.replace(at, from.size(), to);
        return edited;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"its seed edited", replace("\nseed 7\n", "\nseed 8\n")},
        {"its tuning digest edited", replace("\ntuning ", "\ntuning 0")},
        {"an event moved", replace(" down ", " up ")},
        {"another format", replace("\nformat 2\n", "\nformat 3\n")},
        {"cut before its end", text.substr(0, text.find("\nend "))},
        {"from before recordings had a header", "501 down 270 660\n505 up 270 660\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path edited = folder / "edited.txt";
        std::ofstream(edited, std::ios::binary) << c.text;
        EXPECT_EQ(Binary("--replay " + edited.string()).status, 2);
    }
}
