// The bot's reports and analytics of two fixed runs, as recorded. A change meant to keep the game as it
// is must keep these; a change meant to alter play updates the files under recorded/ and says why.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace {

const std::filesystem::path kRecorded = std::filesystem::path(__FILE__).parent_path() / "recorded";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(RecordedRunsTest, TheBotPlaysTheRecordedGames) {
    struct Case {
        const char* args;
        const char* report;
        const char* analytics;
    };
    const Case cases[] = {
        {"--headless --autoplay --seed 7 --drops 300 --report", "seed7-drops300.json", nullptr},
        {"--headless --autoplay --games 3 --seed 5 --report", "games3-seed5.json",
         "games3-seed5-analytics.jsonl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        auto folder = TestSupport::UniqueTempFolder("orchard-recorded");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto report = TestSupport::ReportOf(
            TestSupport::RunBinary(std::string(c.args) + " --data-dir " + folder.string()).out);
        EXPECT_EQ(report, nlohmann::json::parse(ReadFile(kRecorded / c.report)));
        if (c.analytics) {
            EXPECT_EQ(ReadFile(folder / "analytics.jsonl"), ReadFile(kRecorded / c.analytics));
        }
        std::filesystem::remove_all(folder);
    }
}
