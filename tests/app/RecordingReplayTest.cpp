/*
 * Runs the built binary to record a bot game into a file, then starts it again with that file and
 * checks the outcome. One test compares the replay's report with the recorded run's and tries
 * extra flags beside the recording; the other feeds in altered copies of a recording. Both work in
 * a temporary folder that the fixture makes and removes, and judge a refusal by exit status 2, so
 * another nonzero status does not pass for one.
 */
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

using TestSupport::RunBinary;

nlohmann::json Report(const std::string& text) {
    return TestSupport::ReportOf(text);
}

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordingReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-replay");
        // Leftovers under the same path are cleared first, so a test cannot read an older
        // recording.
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
    auto made =
        RunBinary("--headless --autoplay --seed 7 --drops 30 --report --record " + recording.string());
    ASSERT_EQ(made.status, 0);
    auto first = Report(made.out);
    // Without this check, two outputs that both lack a report could compare equal below.
    ASSERT_TRUE(first.is_object());
    auto replayed = RunBinary("--replay " + recording.string());
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(Report(replayed.out), first);  // the same frames too: it stopped where the recording did

    // Flags that agree with the recording are taken; flags that contradict it are refused.
    EXPECT_EQ(RunBinary("--headless --seed 7 --replay " + recording.string()).status, 0);
    for (const char* contradiction : {"--seed 8", "--language French"})
        EXPECT_EQ(RunBinary(std::string(contradiction) + " --replay " + recording.string()).status, 2)
            << contradiction;
    // Another tuning makes another game: refused.
    EXPECT_EQ(RunBinary("--tuning-url http://127.0.0.1:9/tuning.json --replay " + recording.string()).status,
              2);
}

TEST_F(RecordingReplayTest, AnEditedOrForeignRecordingIsRefused) {
    fs::path recording = folder / "run.txt";
    ASSERT_EQ(RunBinary("--headless --autoplay --seed 7 --drops 5 --record " + recording.string()).status, 0);
    const std::string text = ReadFile(recording);
    // Changes the first match only, in a fresh copy of the recording. If `from` is absent the text
    // comes back unchanged, replays normally and fails its case, so a changed file format is
    // noticed.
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
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the binary reads it; opening also truncates the previous case's text.
        std::ofstream(edited, std::ios::binary) << c.text;
        EXPECT_EQ(RunBinary("--replay " + edited.string()).status, 2);
    }
}
