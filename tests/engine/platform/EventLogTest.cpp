/*
 * Checks that a log of JSON lines holds only whole lines, whatever state its file was left in. The
 * fixture makes a fresh temporary folder the data folder, so a log given a bare file name writes
 * there. Apart from the FIFO test, the tests spoil, swap or move things between appends, then read
 * the bytes back from disk and parse each line. The data folder and log printing are settings of
 * the whole process, so the fixture puts both back afterwards.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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
        // The logs are given a bare file name, so this must come before the first append, or the
        // line would land outside the test's folder.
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
    // kept is what must survive of before: everything up to and including its last newline. In the
    // last case that newline lies 10000 bytes back from the end of the file.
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
        // An empty before creates no file at all, so the first case also covers the log making its
        // own.
        if (!c.before.empty()) std::ofstream(folder / "events.jsonl", std::ios::binary) << c.before;
        EventLog log("events.jsonl");
        log.Append("next", {{"n", int64_t(1)}});
        std::string text = Read("events.jsonl");
        // Has to stop the test on a mismatch: the substr below throws when the file is shorter
        // than kept.
        ASSERT_EQ(text.substr(0, c.kept.size()), c.kept);
        std::string added = text.substr(c.kept.size());
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added.back(), '\n');
        EXPECT_EQ(added.find('\n'), added.size() - 1);
        // The false turns exceptions off: bad JSON comes back as a discarded value, which is not
        // an object and fails the next check.
        auto json = nlohmann::json::parse(added, nullptr, false);
        ASSERT_TRUE(json.is_object()) << added;
        EXPECT_EQ(json["name"], "next");
    }
}

// The file stays open between lines: whatever happens to it between two appends, a line that cannot be
// written whole leaves nothing, and the next one lands whole in the file under the log's name.
TEST_F(EventLogTest, LinesStayWholeWhateverHappensToTheOpenFile) {
    const std::string path = (folder / "events.jsonl").string();
    struct Case {
        const char* what;
        // Runs between the appends of a and c; names then lists the events the file must hold, in
        // order. Where the file is removed or replaced, a goes with it.
        std::function<void(EventLog&)> between;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"nothing", [](EventLog&) {}, {"a", "c"}},
        {"a torn line added by another",
         [&](EventLog&) { std::ofstream(path, std::ios::app | std::ios::binary) << R"({"name":"x","pa)"; },
         {"a", "c"}},
        {"a whole line added by another",
         [&](EventLog&) {
             std::ofstream(path, std::ios::app | std::ios::binary) << R"({"name":"x","params":[]})"
                                                                      "\n";
         },
         {"a", "x", "c"}},
        {"the file removed", [&](EventLog&) { std::filesystem::remove(path); }, {"c"}},
        {"the file replaced by a torn one",
         [&](EventLog&) {
             std::filesystem::remove(path);
             std::ofstream(path, std::ios::binary) << R"({"name":"y","params":[]})"
                                                      "\n"
                                                      R"({"name":"z)";
         },
         {"y", "c"}},
        {"a write cut short by the disk",
         [&](EventLog& log) {
             // The file may grow by a few bytes only: the line is written in part, then taken back.
             struct rlimit old {};
             ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
             // Writing past the limit raises SIGXFSZ, which ends the process by default; with the
             // signal ignored, the write just fails or comes up short.
             auto previous = std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit tight = old;
             // Only the soft limit is lowered, so the old value can be set again without
             // privileges. If the file holds 45 bytes the limit is 55, while the line for b needs
             // more than 200.
             tight.rlim_cur = rlim_t(std::filesystem::file_size(path) + 10);
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
             log.Append("b", {{"long", std::string(200, 'b')}});
             ::setrlimit(RLIMIT_FSIZE, &old);
             std::signal(SIGXFSZ, previous);
         },
         {"a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        EventLog log("events.jsonl");
        log.Append("a");
        c.between(log);
        log.Append("c");
        std::string text = Read("events.jsonl");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::vector<std::string> names;
        // Goes from newline to newline, so text after the last one would go unseen; the check of
        // the last character above rules that out.
        for (size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1) {
            auto json = nlohmann::json::parse(text.substr(from, to - from), nullptr, false);
            ASSERT_TRUE(json.is_object()) << text.substr(from, to - from);
            names.push_back(json["name"]);
        }
        EXPECT_EQ(names, c.names);
    }
}

// Lines follow the data folder when it moves, and a log moved elsewhere goes on in the same file.
TEST_F(EventLogTest, LinesFollowTheDataFolderAndAMovedLog) {
    EventLog first("events.jsonl");
    first.Append("a");
    const auto other = folder / "other";
    std::filesystem::create_directories(other);
    DataFolder::SetPath(other.string());
    first.Append("b");
    EventLog moved(std::move(first));
    moved.Append("c");
    DataFolder::SetPath(folder.string());
    // Nothing is appended under this name before the assignment replaces it, so the last check
    // expects no such file.
    EventLog assigned("unused.jsonl");
    assigned = std::move(moved);
    assigned.Append("d");
    auto names = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
            out.push_back(nlohmann::json::parse(text.substr(from, to - from))["name"]);
        return out;
    };
    // a was written before the folder changed and d after it changed back; b and c fell in
    // between, on either side of the first move of the log.
    EXPECT_EQ(names(Read("events.jsonl")), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(names(Read("other/events.jsonl")), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "unused.jsonl"));
}

// A log that is not a regular file is skipped at once, not waited on.
TEST_F(EventLogTest, AFifoInPlaceOfTheLogIsSkipped) {
    // Opening a FIFO for writing normally blocks until a reader opens it, and there is none here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "events.jsonl").c_str(), 0644), 0);
    EventLog log("events.jsonl");
    log.Append("next");
    SUCCEED();
}

}  // namespace
