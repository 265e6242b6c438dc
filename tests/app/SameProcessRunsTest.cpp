// Runs of the game one after another in one process (as the speed benchmark makes them) each start from what
// a new process has: same seed, same game, and the same game as the binary plays.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"
#include "app/Application.h"

namespace {

nlohmann::json RunInProcess(const LaunchOptions& options) {
    testing::internal::CaptureStdout();
    const int status = Application(options).Run();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    return TestSupport::ReportOf(out);
}

}  // namespace

TEST(SameProcessRunsTest, EachRunPlaysTheGameOfANewProcess) {
    struct Case {
        const char* name;
        bool levelMode;
    };
    const Case cases[] = {{"endless", false}, {"level", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.report = true;
        options.seed = 7;
        options.seedGiven = true;
        options.drops = 40;
        options.contentDir = ORCHARD_CONTENT_DIR;
        if (c.levelMode) options.mode = "level";
        const nlohmann::json first = RunInProcess(options);
        const nlohmann::json second = RunInProcess(options);
        ASSERT_TRUE(first.is_object());
        EXPECT_EQ(second, first);
        const std::string args = std::string("--headless --autoplay --seed 7 --drops 40 --report") +
                                 (c.levelMode ? " --mode level" : "");
        const TestSupport::BinaryOutput binary = TestSupport::RunBinary(args);
        ASSERT_EQ(binary.status, 0);
        EXPECT_EQ(TestSupport::ReportOf(binary.out), first);
    }
}
