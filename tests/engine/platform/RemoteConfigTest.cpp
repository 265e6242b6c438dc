/*
 * Drives the remote settings client against loopback servers and checks which values serve after a
 * fetch succeeds, fails, is throttled or is stopped. Defaults serve until a fetched set is
 * activated; activation also writes the set to disk, where it is found again after a Reset, which
 * plays the part of a restart. The fixture gives each test its own data folder, a set wall clock,
 * a short time limit and a log sink. All tests share one config instance, so it is reset before
 * and after each of them.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LoopbackServer.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WallClock.h"

using namespace Ombrix::Engine;
using Outcome = RemoteConfig::FetchOutcome;
using Status = RemoteConfig::FetchStatus;
using SteadyClock = std::chrono::steady_clock;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orchard-remote-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        DataFolder::SetPath(folder);
        // Tests compare lastFetchTime and throttledUntil with LocalTicks for exact equality, so
        // the clock starts from a set point, ten hours past the ticks of the date, and not from
        // the machine's time.
        WallClock::SetStart(WallClock::TicksOfDate(2026, 12, 22) + 10 * 3600 * WallClock::kTicksPerSecond);
        config().Reset();
        // The limit has to stay well below the 2 s that FetchFrom waits, or a fetch that runs into
        // it would look like one that never ends.
        config().SetTimeout(0.3f);
        printing = Log::IsEnabled();
        Log::SetEnabled(false);
        sinkId = Log::AddSink([this](LogLevel, const std::string& text) {
            // A fetch goes on while the test's own thread continues, so lines can arrive from
            // another thread.
            std::lock_guard lock(logMutex);
            logs.push_back(text);
        });
    }
    void TearDown() override {
        // Reset comes first because it stops a running fetch, which could otherwise still log into
        // the sink or use the folder while they are taken away.
        config().Reset();
        Log::RemoveSink(sinkId);
        Log::SetEnabled(printing);
        WallClock::Reset();
        DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }

    static RemoteConfig& config() { return RemoteConfig::Get(); }

    // Fetches from `url` and waits for the end; the outcome, or nothing when `done` never ran.
    std::optional<Outcome> FetchFrom(const std::string& url) {
        config().SetUrl(url);
        // The callback writes to this local by reference, so the wait has to come before the
        // return.
        std::optional<Outcome> outcome;
        config().Fetch([&](Outcome o) { outcome = o; });
        EXPECT_TRUE(config().WaitForPendingFetch(2.0f));
        return outcome;
    }

    // Matches part of a line, among all lines since the last logs.clear(). A test that needs the
    // reason of one particular case has to clear the list first. Takes logMutex, so the caller
    // must not hold it.
    bool Logged(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (const auto& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    std::mutex logMutex;
    std::vector<std::string> logs;
    int sinkId = 0;
    // What Log::IsEnabled gave in SetUp, put back in TearDown. Sinks still get their lines while
    // printing is off, which is what Logged relies on.
    bool printing = true;
};

TEST_F(RemoteConfigTest, ActivatedValuesServeAndAreKeptForTheNextStart) {
    TestSupport::LoopbackServer server;
    server.ServeValues({{"A", "1"}, {"B", "two"}});
    config().SetDefaults({{"A", "0"}, {"C", "c"}});

    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    EXPECT_EQ(config().lastFetchStatus(), Status::Success);
    EXPECT_EQ(config().GetString("A"), "0");  // fetched, not yet activated
    ASSERT_TRUE(config().ActivateFetched());
    EXPECT_EQ(config().GetString("A"), "1");
    EXPECT_EQ(config().GetString("B"), "two");
    // C is known from the defaults alone and D from nowhere, so one falls back and the other has
    // no value.
    EXPECT_EQ(config().GetString("C"), "c");
    EXPECT_EQ(config().GetString("D"), std::nullopt);
    // Compared again after the restart below: the time is kept with the values, and a failed fetch
    // must not move it.
    const int64_t fetchedAt = WallClock::LocalTicks();
    EXPECT_EQ(config().lastFetchTime(), fetchedAt);
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + RemoteConfig::kCacheFile));

    // A new start without a URL: the fetch fails at once and the kept values still serve.
    config().Reset();
    config().SetDefaults({{"A", "0"}, {"C", "c"}});
    std::optional<Outcome> outcome;
    // No wait is needed before reading the outcome, since the callback has run by the time Fetch
    // returns.
    config().Fetch([&](Outcome o) { outcome = o; });
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_EQ(config().lastFetchStatus(), Status::Failure);
    EXPECT_FALSE(config().ActivateFetched());
    EXPECT_EQ(config().GetString("A"), "1");
    EXPECT_EQ(config().GetString("C"), "c");
    EXPECT_EQ(config().lastFetchTime(), fetchedAt);

    // A later successful fetch replaces the whole set: a key the service dropped reads as its default.
    server.ServeValues({{"B", "three"}});
    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    config().ActivateFetched();
    EXPECT_EQ(config().GetString("A"), "0");
    EXPECT_EQ(config().GetString("B"), "three");
}

// Each case starts from Reset with nothing activated, so A must read its default whatever the
// server sent. The check of throttledUntil after the loop reads the state the last case leaves,
// which is why the throttled row stands at the end.
TEST_F(RemoteConfigTest, EveryFailureEndsTheFetchQuicklyAndKeepsTheValues) {
    TestSupport::LoopbackServer server;
    struct Case {
        const char* name;
        std::string body;
        int status;
        // How long the server holds back its answer. The 1.5 of the late case lies beyond both the
        // 0.3 s limit and the 1.2 s bound checked below, so a client that waited for the answer
        // would fail the time check.
        double delay;
        bool https;
        std::string url;
        Status expected;
    };
    // The answers with an error status carry a well-formed document, so a client that looked at
    // the body alone would activate "x" and fail the check for the default.
    const std::vector<Case> cases = {
        {"nothing listens", "{}", 200, 0, false, TestSupport::LoopbackServer::UnreachableUrl(),
         Status::Failure},
        {"answer after the time limit", R"({"A":"late"})", 200, 1.5, false, "", Status::Failure},
        {"server error", R"({"A":"x"})", 500, 0, false, "", Status::Failure},
        {"not found", R"({"A":"x"})", 404, 0, false, "", Status::Failure},
        {"not JSON", "{\"A\":", 200, 0, false, "", Status::Failure},
        {"not an object", R"(["A","x"])", 200, 0, false, "", Status::Failure},
        {"https to a plain server", R"({"A":"x"})", 200, 0, true, "", Status::Failure},
        {"throttled", R"({"A":"x"})", 429, 0, false, "", Status::Throttled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config().Reset();
        config().SetTimeout(0.3f);
        config().SetDefaults({{"A", "default"}});
        server.Serve(c.body, c.status, c.delay, {{"Retry-After", "120"}});
        std::string url = c.url.empty() ? server.Url() : c.url;
        // The port belongs to a server that speaks plain HTTP, so the TLS handshake cannot
        // succeed.
        if (c.https) url = "https://127.0.0.1:" + std::to_string(server.port()) + "/tuning.json";
        const auto started = SteadyClock::now();
        EXPECT_EQ(FetchFrom(url), Outcome::Failed);
        EXPECT_LT(SteadyClock::now() - started, std::chrono::milliseconds(1200));
        EXPECT_EQ(config().lastFetchStatus(), c.expected);
        EXPECT_FALSE(config().ActivateFetched());
        EXPECT_EQ(config().GetString("A"), "default");
        EXPECT_TRUE(Logged("RemoteConfig: fetch of '" + url + "' failed: "));
    }
    // Retry-After counts seconds while throttledUntil is in ticks, so 120 becomes the present time
    // plus 120 * kTicksPerSecond.
    EXPECT_EQ(config().throttledUntil(), WallClock::LocalTicks() + 120 * WallClock::kTicksPerSecond);
    EXPECT_TRUE(Logged("no answer within 0.3 s"));
    EXPECT_TRUE(Logged("failed: HTTP 500"));
}

TEST_F(RemoteConfigTest, OnlyHttpAndHttpsUrlsAreFetched) {
    TestSupport::LoopbackServer server;
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    for (const std::string& url :
         {std::string(""), "ftp://" + hostPort + "/tuning.json", hostPort + "/tuning.json",
          std::string("file:///etc/hostname"), std::string("http://"), std::string("http://127.0.0.1:99999/"),
          "http://" + hostPort + "/a b"}) {
        SCOPED_TRACE(url);
        config().SetUrl(url);
        std::optional<Outcome> outcome;
        config().Fetch([&](Outcome o) { outcome = o; });  // ends before Fetch returns
        EXPECT_EQ(outcome, Outcome::Failed);
        EXPECT_FALSE(config().IsFetchPending());
    }
    // The ftp address, the one without a scheme and the one with a space all name this server, so
    // a request sent in spite of the refusal would be counted here.
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(Logged("only http:// and https:// URLs are fetched"));

    server.ServeValues({{"A", "1"}});
    // The scheme is accepted in capitals, and a query, a fragment or a missing path does not stop
    // the fetch.
    EXPECT_EQ(FetchFrom("HTTP://" + hostPort + "/tuning.json?v=2#top"), Outcome::Completed);
    EXPECT_EQ(FetchFrom("http://" + hostPort), Outcome::Completed);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(RemoteConfigTest, AMemberThatIsNotTextIsLeftOut) {
    TestSupport::LoopbackServer server;
    // One unfit member does not fail the document: B still serves. The number 5 is not turned into
    // the text "5" either, and without defaults A and C have no value at all.
    server.Serve(R"({"A":{"x":1},"B":"b","C":5})");
    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    config().ActivateFetched();
    EXPECT_EQ(config().GetString("A"), std::nullopt);
    EXPECT_EQ(config().GetString("B"), "b");
    EXPECT_EQ(config().GetString("C"), std::nullopt);
    EXPECT_TRUE(Logged("the value of 'A' is not a JSON string (found object)"));
}

TEST_F(RemoteConfigTest, ResetStopsARunningFetch) {
    TestSupport::LoopbackServer server;
    // The answer is held back for 5 s and the time limit is raised to 3 s, so an end within the 1
    // s checked below can come from Reset alone.
    server.Serve("{}", 200, 5.0);
    config().SetTimeout(3.0f);
    config().SetUrl(server.Url());
    // Atomic because the callback may run on another thread than the one reading it; -1 stands
    // until it has run.
    std::atomic<int> outcome{-1};
    config().Fetch([&](Outcome o) { outcome = int(o); });
    while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(config().IsFetchPending());
    std::optional<Outcome> second;
    config().Fetch([&](Outcome o) { second = o; });  // one at a time
    EXPECT_EQ(second, Outcome::Failed);
    // The refused second call must not overwrite the status of the fetch still running.
    EXPECT_EQ(config().lastFetchStatus(), Status::Pending);

    const auto started = SteadyClock::now();
    // The callback has run with Canceled by the time Reset returns, which matters because it holds
    // a reference to a local of this test.
    config().Reset();
    EXPECT_LT(SteadyClock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_EQ(outcome.load(), int(Outcome::Canceled));
    EXPECT_FALSE(config().IsFetchPending());
}

TEST_F(RemoteConfigTest, ADamagedKeptFileIsIgnored) {
    // Written after the Reset in SetUp and still noticed, so the kept file is read when it is
    // first needed and not during Reset.
    std::ofstream(folder + "/" + RemoteConfig::kCacheFile) << "{\"values\":[1,2";
    config().SetDefaults({{"A", "default"}});
    EXPECT_EQ(config().GetString("A"), "default");
    EXPECT_TRUE(Logged("are damaged; they are ignored"));

    // The next activation writes a sound file again.
    TestSupport::LoopbackServer server;
    server.ServeValues({{"A", "1"}});
    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    config().ActivateFetched();
    // Drops the values in memory, so the "1" read next can come only from the file.
    config().Reset();
    EXPECT_EQ(config().GetString("A"), "1");
}

}  // namespace

namespace {

// Addresses and answers a hostile server or setting could give: each ends the fetch as failed, with its
// reason, before the HTTP library parses an address it cannot handle.
TEST_F(RemoteConfigTest, HostileAddressesAndAnswersEndTheFetchAsFailed) {
    TestSupport::LoopbackServer server;
    const std::string hugeHost = "http://" + std::string(20000, 'a') + ".example/tuning.json";
    struct Case {
        const char* what;
        std::string url;  // empty: the server's
        int status;
        std::string body;
        std::map<std::string, std::string> headers;
        const char* reason;
    };
    // hugeHost breaks both length limits, 253 for the host and 2048 for the URL, and the reason
    // expected is the host's, so that check comes first. The large document has a value of 5 << 20
    // = 5242880 characters, over the limit of 4194304.
    const Case cases[] = {
        {"host of 20,000 characters", hugeHost, 200, "{}", {}, "host name is longer than 253 characters"},
        {"URL of 2,100 characters",
         server.Url("/" + std::string(2100, 'p')),
         200,
         "{}",
         {},
         "URL is longer than 2048 characters"},
        {"redirect to a host of 1,000 characters",
         "",
         302,
         "",
         {{"Location", "http://" + std::string(1000, 'a') + ".example/"}},
         "host name is longer than 253 characters"},
        // The HTTP library refuses a header this long by itself.
        {"redirect to a host of 20,000 characters", "", 302, "", {{"Location", hugeHost}}, "failed: "},
        {"endless redirects", "", 302, "", {{"Location", "/again"}}, "more than 5 redirects"},
        {"redirect elsewhere than http",
         "",
         301,
         "",
         {{"Location", "file:///etc/passwd"}},
         "cannot be followed"},
        {"document of 5 MB",
         "",
         200,
         R"({"A":")" + std::string(5 << 20, 'x') + R"("})",
         {},
         "larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same reason about the host name, so a line left from the first
        // would pass for the second.
        logs.clear();
        server.Serve(c.body, c.status, 0.0, c.headers);
        EXPECT_EQ(FetchFrom(c.url.empty() ? server.Url() : c.url), Outcome::Failed);
        EXPECT_EQ(config().lastFetchStatus(), Status::Failure);
        EXPECT_TRUE(Logged(c.reason)) << (logs.empty() ? std::string() : logs.back());
        // Logged takes the same mutex, which is not recursive, so the lock must come after the
        // last call to it.
        std::lock_guard lock(logMutex);
        for (const auto& line : logs) EXPECT_LT(line.size(), 1000u) << "logged whole";
    }
    // A body without a length is cut at the limit too, not read on until the time limit.
    logs.clear();
    server.ServeEndless();
    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Failed);
    EXPECT_TRUE(Logged("larger than 4194304 bytes")) << (logs.empty() ? std::string() : logs.back());
    // A redirect within bounds is followed.
    TestSupport::LoopbackServer moved;
    moved.ServeValues({{"A", "1"}});
    server.Serve("", 307, 0.0, {{"Location", moved.Url("/moved.json")}});
    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    // Shows that the answer came from the second server, through the redirect.
    EXPECT_EQ(moved.requests(), 1);
}

// Only known keys are activated and kept, each under the value size cap and passing the value check; a
// refused value keeps the one from before.
TEST_F(RemoteConfigTest, OnlyKnownKeysAndAcceptedValuesAreActivatedAndKept) {
    TestSupport::LoopbackServer server;
    // Plays a program start: memory is dropped, then the known keys and the check are given again
    // before a value is read.
    auto start = [&] {
        config().Reset();
        config().SetKnownKeys({"A", "B", "C"});
        // Returns the reason for refusing a value, or nothing to accept it; the reason turns up in
        // the log line checked below.
        config().SetValueCheck([](const std::string&, const std::string& text) -> std::optional<std::string> {
            if (text == "bad") return std::string("it is bad");
            return std::nullopt;
        });
    };
    start();
    server.ServeValues({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    ASSERT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    ASSERT_TRUE(config().ActivateFetched());

    struct Case {
        const char* what;
        std::string key;
        std::string value;
        std::optional<std::string> reads;  // after activation and after a restart
    };
    // The value of 300 << 10 = 307200 characters and the key of 1 << 20 = 1048576 together stay
    // below the 4194304 bytes allowed for a document. The fetch therefore completes, and the
    // refusals happen member by member.
    const Case cases[] = {
        {"refused by the check", "A", "bad", "1"},
        {"over the size cap", "B", std::string(300 << 10, 'v'), "2"},
        {"accepted", "C", "4", "4"},
        {"unknown key", "Z", "x", std::nullopt},
        {"unknown key of 1 MB", std::string(1 << 20, 'k'), "x", std::nullopt},
    };
    std::map<std::string, std::string> document;
    for (const Case& c : cases) document[c.key] = c.value;
    server.ServeValues(document);
    logs.clear();
    ASSERT_EQ(FetchFrom(server.Url()), Outcome::Completed);
    ASSERT_TRUE(config().ActivateFetched());
    // Run 0 reads what was just activated; run 1 reads what start() at the end of run 0 left to be
    // loaded from the kept file.
    for (int run = 0; run < 2; ++run) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (run ? " after a restart" : ""));
            EXPECT_EQ(config().GetString(c.key), c.reads);
        }
        start();  // the next start reads the kept file
    }
    EXPECT_TRUE(Logged("the value of 'A' is refused (it is bad); the value kept from before serves"));
    EXPECT_TRUE(Logged("2 unknown keys are left out"));
    std::lock_guard lock(logMutex);
    for (const auto& line : logs) EXPECT_LT(line.size(), 1000u) << "logged whole";
    // So small a file can hold neither the oversized value nor the 1 MB key.
    EXPECT_LT(std::filesystem::file_size(folder + "/" + RemoteConfig::kCacheFile), 1000u);
}

}  // namespace
