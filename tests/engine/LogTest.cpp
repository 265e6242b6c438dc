#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace Ombrix::Engine;

namespace {

// An error that comes every frame is written a few times, then counted; the count is written when another
// message comes or at shutdown.
TEST(LogTest, AMessageRepeatedInARowIsCountedNotWrittenEachTime) {
    struct Case {
        const char* what;
        void (*end)();
        const char* after;  // the message that ends the run, or nothing
    };
    const Case cases[] = {
        {"another message", [] { Log::Warning("something else"); }, "something else"},
        {"shutdown", [] { Log::FlushRepeats(); }, nullptr},
    };
    const bool printing = Log::IsEnabled();
    Log::SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        int sink = Log::AddSink([&](LogLevel, const std::string& text) { lines.push_back(text); });
        for (int i = 0; i < 300; ++i) Log::Error("Cannot write the folder");
        EXPECT_EQ(lines.size(), size_t(Log::kWrittenInARow));
        c.end();
        std::vector<std::string> expected(Log::kWrittenInARow, "Cannot write the folder");
        expected.push_back("Cannot write the folder (repeated " + std::to_string(300 - Log::kWrittenInARow) +
                           " times)");
        if (c.after) expected.push_back(c.after);
        EXPECT_EQ(lines, expected);
        // The same message after the count is written again.
        Log::Error("Cannot write the folder");
        EXPECT_EQ(lines.back(), "Cannot write the folder");
        Log::RemoveSink(sink);
    }
    Log::SetEnabled(printing);
}

}  // namespace
