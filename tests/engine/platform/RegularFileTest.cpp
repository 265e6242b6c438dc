/*
 * Checks that a file is read only when it is an ordinary file no larger than the caller's cap,
 * with a set error text for each refusal, and that of several content faults the first is kept
 * until it is cleared. The read cases run from a table over one temporary folder. The fault test
 * listens through a log sink, because raising a fault also turns log printing off.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentFault.h"
#include "engine/platform/RegularFile.h"

using namespace Ombrix::Engine;
namespace fs = std::filesystem;

TEST(RegularFileTest, ReadsOnlyOrdinaryFilesWithinTheCap) {
    fs::path folder = TestSupport::UniqueTempFolder("regular-file");
    fs::remove_all(folder);
    fs::create_directories(folder / "folder");
    std::ofstream(folder / "ten") << "0123456789";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        size_t cap;
        const char* error;  // empty: read
    };
    // The file holds ten bytes, so cap 10 reads it and cap 9 refuses it: the cap is inclusive.
    const Case cases[] = {
        {folder / "ten", 10, ""},
        {folder / "ten", 9, "is larger than 9 bytes"},
        {folder / "missing", 10, "is missing"},
        {folder / "folder", 10, "is not a regular file"},
        {folder / "fifo", 10, "is not a regular file"},  // and it does not wait for a writer
        {"/dev/zero", 10, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        auto bytes = RegularFile::Read(c.path.string(), c.cap, error);
        if (*c.error == '\0') {
            ASSERT_TRUE(bytes.has_value()) << error;
            EXPECT_EQ(*bytes, "0123456789");
        } else {
            EXPECT_FALSE(bytes.has_value());
            EXPECT_EQ(error, c.error);
        }
    }
    fs::remove_all(folder);
}

TEST(ContentFaultTest, KeepsTheFirstFaultAndQuietsTheLogUntilCleared) {
    std::vector<std::string> heard;
    int sink = Log::AddSink([&](LogLevel, const std::string& text) { heard.push_back(text); });
    // A fault left over from elsewhere would otherwise count as the first one.
    ContentFault::Clear();
    EXPECT_FALSE(ContentFault::Raised());
    ContentFault::Raise("Content file 'a.json' is damaged");
    ContentFault::Raise("Content file 'b.json' is damaged");
    EXPECT_TRUE(ContentFault::Raised());
    EXPECT_EQ(ContentFault::Message(), "Content file 'a.json' is damaged");
    // Both reach the sinks; stderr hears only the first.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(Log::IsEnabled());
    ContentFault::Clear();
    EXPECT_FALSE(ContentFault::Raised());
    EXPECT_TRUE(Log::IsEnabled());
    Log::RemoveSink(sink);
}
