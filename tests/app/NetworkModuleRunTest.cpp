#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/platform/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

using TestSupport::RunMerged;
using MergedRun = TestSupport::BinaryOutput;

// The file of a shared library this test program has loaded whose name holds `part`.
std::string LoadedLibrary(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos)
            return line.substr(slash);
    }
    return {};
}

class NetworkModuleRunTest : public TestSupport::BinaryRunTest {};

}  // namespace

// A copy of the binary without its module, or beside a file that is no module, plays on: the fetch fails
// at once with a message that names the module, no request is made, and the default values serve.
TEST_F(NetworkModuleRunTest, AMissingOrBrokenModuleFailsTheFetchWithAClearMessage) {
    TestSupport::LoopbackServer server;
    server.ServeValues({{"GameRemote", "{}"}});
    const std::string otherLibrary = LoadedLibrary("libcpp-httplib");
    ASSERT_FALSE(otherLibrary.empty());
    struct Case {
        const char* name;
        std::string moduleFrom;  // empty: none; else the file copied in as the module
        std::string garbage;     // written as the module when not empty
        const char* why;
    };
    const Case cases[] = {
        {"missing", "", "", "cannot be loaded"},
        {"not a library", "", "these bytes are no shared library", "cannot be loaded"},
        {"a library that is not the module", otherLibrary, "", "is not one (it has no orchard_http_api)"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const fs::path home = folder / "copy";
        fs::remove_all(home);
        fs::create_directories(home);
        fs::copy_file(ORCHARD_BINARY, home / "orchard-tumble");
        fs::create_directory_symlink(ORCHARD_CONTENT_DIR, home / "content");
        if (!c.moduleFrom.empty()) fs::copy_file(c.moduleFrom, home / "liborchard_http.so");
        if (!c.garbage.empty()) std::ofstream(home / "liborchard_http.so") << c.garbage;

        const MergedRun run = RunMerged("", (home / "orchard-tumble").string(),
                                        "--headless --autoplay --seed 7 --drops 5 --report --tuning-url " +
                                            server.Url() + Data("data" + std::to_string(round)));
        EXPECT_EQ(run.status, 0) << run.out.substr(0, 4000);
        EXPECT_TRUE(Has(run.out, "RemoteConfig: fetch of '" + server.Url() +
                                     "' failed: the network module liborchard_http.so " + c.why))
            << run.out.substr(0, 4000);
        EXPECT_TRUE(Has(run.out, "kept or default values serve"));
        EXPECT_TRUE(Has(run.out, "\"drops\"")) << run.out.substr(0, 4000);
        EXPECT_EQ(server.requests(), 0);
    }
}
