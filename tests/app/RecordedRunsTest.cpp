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

// The binary's report, without its wall-clock figure.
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
        auto report = RunReport(std::string(c.args) + " --data-dir " + folder.string());
        EXPECT_EQ(report, nlohmann::json::parse(ReadFile(kRecorded / c.report)));
        if (c.analytics) {
            EXPECT_EQ(ReadFile(folder / "analytics.jsonl"), ReadFile(kRecorded / c.analytics));
        }
        std::filesystem::remove_all(folder);
    }
}
