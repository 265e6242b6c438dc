#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EventLog.h"

using namespace Ombrix::Engine;

namespace {

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-eventlog");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataFolder::SetPath(folder.string());
        printing = Log::IsEnabled();
        Log::SetEnabled(false);
    }
    void TearDown() override {
        Log::SetEnabled(printing);
        DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path folder;
    bool printing = true;
};

// Whatever a failed write left at the end of the file, the next append starts on a line of its own and every
// line of the file is one whole event.
TEST_F(EventLogTest, ATornLastLineIsCutBackBeforeTheNextAppend) {
    const std::string whole = R"({"name":"a","params":[],"time":"t+0.000"})"
                              "\n";
    struct Case {
        const char* what;
        std::string before;
        std::string kept;
    };
    const Case cases[] = {
        {"no file", "", ""},
        {"whole lines", whole + whole, whole + whole},
        {"a torn line after whole ones", whole + R"({"name":"b","par)", whole},
        {"only a torn line", R"({"name":"b","params":[["x",)", ""},
        {"a torn line longer than a read", whole + std::string(10000, 'x'), whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "events.jsonl");
        if (!c.before.empty()) std::ofstream(folder / "events.jsonl", std::ios::binary) << c.before;
        EventLog log("events.jsonl");
        log.Append("next", {{"n", int64_t(1)}});
        std::string text = Read("events.jsonl");
        ASSERT_EQ(text.substr(0, c.kept.size()), c.kept);
        std::string added = text.substr(c.kept.size());
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added.back(), '\n');
        EXPECT_EQ(added.find('\n'), added.size() - 1);
        auto json = nlohmann::json::parse(added, nullptr, false);
        ASSERT_TRUE(json.is_object()) << added;
        EXPECT_EQ(json["name"], "next");
    }
}

// A log that is not a regular file is skipped at once, not waited on.
TEST_F(EventLogTest, AFifoInPlaceOfTheLogIsSkipped) {
    ASSERT_EQ(::mkfifo((folder / "events.jsonl").c_str(), 0644), 0);
    EventLog log("events.jsonl");
    log.Append("next");
    SUCCEED();
}

}  // namespace
