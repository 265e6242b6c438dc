#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/platform/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

using TestSupport::RunMerged;
using MergedRun = TestSupport::BinaryOutput;

class LazyLibrariesRunTest : public TestSupport::BinaryRunTest {};

}  // namespace

// The HTTP library with its TLS, and the text and picture libraries, are mapped only by a run that uses
// them: the dynamic loader's trace of each run names the files it opened.
TEST_F(LazyLibrariesRunTest, ARunMapsOnlyTheLibrariesItUses) {
    TestSupport::LoopbackServer server;
    server.ServeValues({{"GameRemote", "{}"}});
    struct Case {
        const char* name;
        std::string args;
        bool network;
        bool drawing;
    };
    const Case cases[] = {
        {"help", "--help", false, false},
        {"bot that draws nothing", "--headless --autoplay --seed 7 --drops 5" + Data("bot"), false, false},
        {"tuning fetch", "--headless --seconds 2 --verbose --tuning-url " + server.Url() + Data("fetch"),
         true, false},
        {"screenshot", "--headless --seconds 1 --screenshot " + (folder / "shot.png").string() + Data("shot"),
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MergedRun run = RunMerged("LD_DEBUG=files", ORCHARD_BINARY, c.args);
        ASSERT_EQ(run.status, 0) << run.out.substr(0, 4000);
        for (const char* library : {"liborchard_http.so", "libcpp-httplib", "libssl", "libcrypto"})
            EXPECT_EQ(Has(run.out, library), c.network) << library;
        for (const char* library : {"libSDL2_ttf", "libSDL2_image", "libfreetype", "libharfbuzz"})
            EXPECT_EQ(Has(run.out, library), c.drawing) << library;
        if (c.network) {
            EXPECT_TRUE(Has(run.out, "RemoteConfig: fetched 1 values")) << run.out.substr(0, 4000);
        }
    }
    EXPECT_GT(fs::file_size(folder / "shot.png"), 1000u);
}

// A text library that cannot be loaded costs the run its pictures, with a message that says why, and
// nothing else: the play goes on and its report is the same.
TEST_F(LazyLibrariesRunTest, ATextLibraryThatCannotBeLoadedIsReportedAndThePlayGoesOn) {
    const fs::path libraries = folder / "libraries";
    fs::create_directories(libraries);
    std::ofstream(libraries / "libSDL2_ttf-2.0.so.0") << "these bytes are no shared library";
    const std::string args = "--headless --autoplay --seed 7 --drops 5 --report --screenshot ";
    const MergedRun good =
        RunMerged("", ORCHARD_BINARY, args + (folder / "good.png").string() + Data("good"));
    ASSERT_EQ(good.status, 0) << good.out.substr(0, 4000);
    const MergedRun broken = RunMerged("LD_LIBRARY_PATH=" + libraries.string(), ORCHARD_BINARY,
                                       args + (folder / "broken.png").string() + Data("broken"));
    EXPECT_EQ(broken.status, 1) << broken.out.substr(0, 4000);
    EXPECT_TRUE(Has(broken.out, "Text drawing and PNG pictures are unavailable: "))
        << broken.out.substr(0, 4000);
    EXPECT_TRUE(Has(broken.out, "libSDL2_ttf-2.0.so.0")) << broken.out.substr(0, 4000);
    EXPECT_TRUE(Has(broken.out, "Could not write the screenshot")) << broken.out.substr(0, 4000);
    EXPECT_FALSE(fs::exists(folder / "broken.png"));
    const auto report = [](const std::string& out) {
        return TestSupport::ReportOf(
            out.substr(out.rfind("\n{") == std::string::npos ? 0 : out.rfind("\n{") + 1));
    };
    EXPECT_EQ(report(broken.out), report(good.out));
    EXPECT_TRUE(report(good.out).is_object()) << good.out.substr(0, 4000);
}
