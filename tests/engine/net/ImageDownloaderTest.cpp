/*
 * Tests fetching pictures over HTTP with a copy kept on disk, against a test server that counts
 * its requests. Downloads run on worker threads while the test keeps running frames and polling,
 * and a result arrives through a callback with a texture or a reason for refusal. The request
 * count and the fromCache flag show whether the network or the kept copy answered. The cache
 * folder starts afresh for every test and lives on between the downloaders within one test.
 */
#include "engine/net/ImageDownloader.h"

#include <filesystem>
#include <optional>
#include <thread>

#include "TestSupport.h"
#include "engine/net/ImageServer.h"
#include "engine/platform/CacheFolder.h"

using namespace Ombrix::Engine;
using TestSupport::ImageServer;

namespace {

class ImageDownloaderTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cache = TestSupport::UniqueTempFolder("orchard-image-cache");
        // The folder starts out missing, so the downloader has to create it before it can keep a
        // copy.
        std::filesystem::remove_all(cache);
        CacheFolder::SetPath(cache.string());
    }
    void TearDown() override {
        CacheFolder::SetPath("");
        std::filesystem::remove_all(cache);
        EngineTest::TearDown();
    }

    // Runs frames (and polls) until the download is handed over; counts the frames that ran meanwhile.
    std::optional<ImageDownloader::Result> Await(ImageDownloader& downloader, const std::string& url,
                                                 int* framesWaited = nullptr) {
        std::optional<ImageDownloader::Result> got;
        downloader.Download(url, [&got](const ImageDownloader::Result& result) { got = result; });
        int frames = 0;
        // Gives up after 3000 rounds, at least 6 seconds of sleeping, so a lost callback fails the
        // test instead of hanging it. A request refused at once may have called back already, and
        // then no frame runs.
        for (int i = 0; i < 3000 && !got; ++i) {
            Frames(1);
            downloader.Poll();
            ++frames;
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (framesWaited) *framesWaited = frames;
        return got;
    }

    size_t CachedFiles() const {
        size_t count = 0;
        // A folder that was never created counts as holding no files; iterating over it would
        // throw.
        if (std::filesystem::is_directory(cache))
            for (const auto& entry : std::filesystem::directory_iterator(cache))
                if (entry.path().filename().string().rfind(ImageDownloader::kCachePrefix, 0) == 0) ++count;
        return count;
    }

    std::filesystem::path cache;
};

TEST_F(ImageDownloaderTest, APictureIsFetchedKeptAndReusedByTheNextStartWithoutARequest) {
    ImageServer server;
    server.Serve("/icon.png", {ImageServer::Png(64, 48)});
    {
        // Scoped so that it is gone before the next one starts, leaving only the disk copy to
        // answer.
        ImageDownloader downloader;
        auto result = Await(downloader, server.Url("/icon.png"));
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->texture) << result->why;
        EXPECT_EQ(result->texture.width(), 64);
        EXPECT_EQ(result->texture.height(), 48);
        EXPECT_FALSE(result->fromCache);
        EXPECT_EQ(server.requests(), 1);
        EXPECT_TRUE(std::filesystem::exists(ImageDownloader::CachePath(server.Url("/icon.png"))));
    }
    // A new downloader is the next start: the kept copy answers.
    ImageDownloader next;
    auto again = Await(next, server.Url("/icon.png"));
    ASSERT_TRUE(again && again->texture);
    EXPECT_TRUE(again->fromCache);
    EXPECT_EQ(again->texture.width(), 64);
    EXPECT_EQ(server.requests(), 1);
    // Another address has a file of its own.
    EXPECT_NE(ImageDownloader::CachePath(server.Url("/icon.png")),
              ImageDownloader::CachePath(server.Url("/b.png")));
}

// A kept copy older than the keeping time is asked for again; when the new one cannot be had, the old
// one still shows.
TEST_F(ImageDownloaderTest, AnOldKeptCopyIsFetchedAgainAndShownWhenTheServerFails) {
    ImageServer server;
    server.Serve("/icon.png", {ImageServer::Png(32, 32)});
    const std::string url = server.Url("/icon.png");
    {
        ImageDownloader first;
        ASSERT_TRUE(Await(first, url));
    }
    auto age = [&](int days) {
        // A kept copy's age is read from its last write time, so moving that back stands in for
        // waiting.
        std::filesystem::last_write_time(
            ImageDownloader::CachePath(url),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days));
    };
    age(ImageDownloader::kKeepDays - 1);
    {
        ImageDownloader recent;
        auto result = Await(recent, url);
        ASSERT_TRUE(result && result->texture);
        EXPECT_TRUE(result->fromCache);
        EXPECT_EQ(server.requests(), 1) << "a recent copy needs no request";
    }
    age(ImageDownloader::kKeepDays + 1);
    server.Serve("/icon.png", {ImageServer::Png(40, 20)});
    {
        ImageDownloader old;
        auto result = Await(old, url);
        ASSERT_TRUE(result && result->texture);
        EXPECT_FALSE(result->fromCache);
        EXPECT_EQ(result->texture.width(), 40) << "the new picture";
        EXPECT_EQ(server.requests(), 2);
    }
    // The fetch above wrote a fresh copy, so it has to be aged again to be due.
    age(ImageDownloader::kKeepDays + 1);
    ImageServer::Answer broken;
    broken.status = 503;
    server.Serve("/icon.png", {broken});
    ImageDownloader failing;
    auto result = Await(failing, url);
    ASSERT_TRUE(result && result->texture) << "the old copy shows";
    EXPECT_TRUE(result->fromCache);
    EXPECT_EQ(result->texture.width(), 40);
    EXPECT_EQ(server.requests(), 3);
}

TEST_F(ImageDownloaderTest, ADamagedKeptCopyIsDroppedAndFetchedAgain) {
    ImageServer server;
    server.Serve("/icon.png", {ImageServer::Png(32, 32)});
    const std::string url = server.Url("/icon.png");
    std::filesystem::create_directories(cache);
    {
        std::FILE* file = std::fopen(ImageDownloader::CachePath(url).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("<html>not a picture</html>", file);
        std::fclose(file);
    }
    ImageDownloader downloader;
    auto result = Await(downloader, url);
    ASSERT_TRUE(result && result->texture) << (result ? result->why : "no result");
    EXPECT_FALSE(result->fromCache);
    EXPECT_EQ(server.requests(), 1);
}

// Every refusal: an empty texture, a log line, nothing kept, and frames that go on while it waits.
TEST_F(ImageDownloaderTest, BadAnswersAreRefusedWithALogLineWhileFramesGoOn) {
    const std::string png = ImageServer::Png(16, 16);
    struct Case {
        const char* name;
        ImageServer::Answer answer;
        const char* why;
    };
    // The two ten MiB rows differ in whether the length is announced, so the limit has to hold
    // with and without it. The 20000 x 20000 row is small in bytes and is refused for the size in
    // its header. The HTML row claims to be image/png, so the content decides, not the type. The
    // 503 and 302 rows carry a good picture, so the status alone refuses them.
    const Case cases[] = {
        {"ten MiB with a length", {ImageServer::PngHeader(64, 64, size_t(10) << 20)}, "larger than"},
        {"ten MiB in chunks",
         {ImageServer::PngHeader(64, 64, size_t(10) << 20), 200, "image/png", true},
         "larger than"},
        {"truncated PNG", {png.substr(0, png.size() / 2)}, "truncated"},
        {"20000 x 20000 header", {ImageServer::PngHeader(20000, 20000, 4096)}, "20000 x 20000"},
        {"HTML served as a picture",
         {"<!doctype html><html><body>hi</body></html>", 200, "image/png"},
         "web page"},
        {"server error", {png, 503}, "HTTP 503"},
        {"redirect", {png, 302}, "HTTP 302"},
        {"no answer at all", {"", 200, "image/png", false, true}, "no answer"},
    };
    ImageServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        const std::string path = "/" + std::to_string(&c - cases) + ".png";
        server.Serve(path, c.answer);
        ImageDownloader downloader;
        downloader.SetTimeout(0.4f);
        int frames = 0;
        auto result = Await(downloader, server.Url(path), &frames);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->texture);
        EXPECT_NE(result->why.find(c.why), std::string::npos) << result->why;
        EXPECT_TRUE(Logged("ImageDownloader: refused " + server.Url(path)));
        EXPECT_EQ(downloader.pending(), 0u);
        EXPECT_EQ(CachedFiles(), 0u);
        if (c.answer.never) {
            // The 0.4 second wait fits up to about 200 rounds of a frame and a 2 ms sleep; a wait
            // that blocked the caller would let only a few through.
            EXPECT_GT(frames, 20) << "the frames stopped while the server kept silent";
        }
    }
}

TEST_F(ImageDownloaderTest, AddressesThatAreNotHttpAreRefusedWithoutARequest) {
    ImageServer server;
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/icon.png", "javascript:alert(1)",
                            "http://", "http://exa mple.com/a.png"}) {
        SCOPED_TRACE(url);
        ImageDownloader downloader;
        auto result = Await(downloader, url);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->texture);
        EXPECT_FALSE(result->why.empty());
    }
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(ImageDownloaderTest, AtMostAFewDownloadsRunAtOnceAndTheRestWaitTheirTurn) {
    ImageServer server;
    server.Serve("/slow.png", {"", 200, "image/png", false, true});
    ImageDownloader downloader;
    downloader.SetTimeout(0.3f);
    // More downloads than may run at once, so three have to queue.
    const int count = int(ImageDownloader::kMaxRunning) + 3;
    int answered = 0;
    for (int i = 0; i < count; ++i)
        downloader.Download(server.Url("/slow.png"), [&answered](const ImageDownloader::Result& result) {
            EXPECT_FALSE(result.texture);
            ++answered;
        });
    // Half of the 0.3 second timeout, so the first batch is still waiting on the server and
    // nothing queued may have started.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // At most rather than exactly, since some workers may not have reached the server yet.
    EXPECT_LE(server.requests(), int(ImageDownloader::kMaxRunning));
    EXPECT_TRUE(downloader.WaitForPending(10.0f));
    EXPECT_EQ(answered, count);
    // The same address asked for many times is not merged: each download sends its own request.
    EXPECT_EQ(server.requests(), count);
}

TEST_F(ImageDownloaderTest, ADownloaderGoneWhileTheServerIsSilentStopsItsWorkerWithoutACallback) {
    ImageServer server;
    server.Serve("/slow.png", {"", 200, "image/png", false, true});
    bool called = false;
    const auto started = std::chrono::steady_clock::now();
    {
        // The loop below holds the scope open until the server has the request, so the downloader
        // is destroyed in the middle of a wait.
        ImageDownloader downloader;
        downloader.SetTimeout(30.0f);
        downloader.Download(server.Url("/slow.png"),
                            [&called](const ImageDownloader::Result&) { called = true; });
        while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(called);
    // Well under the 30 second timeout: a destructor that waited for it would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
