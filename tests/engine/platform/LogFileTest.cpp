/*
 * Checks the file that keeps what goes through Log: its line format, rotation at a size limit,
 * closing, and a failed open. Each test opens it in a temporary folder, logs through Log and reads
 * the result from disk. The open file is shared by the whole process, so the fixture closes it
 * after each test.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/LogFile.h"

using namespace Ombrix::Engine;

namespace {
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-logfile");
        std::filesystem::remove_all(folder);
        // Lines must still reach the file with this off; both tests depend on that.
        Log::SetEnabled(false);
    }
    void TearDown() override {
        LogFile::Close();
        Log::SetEnabled(true);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
}  // namespace

TEST_F(LogFileTest, KeepsEveryLevelAndRotatesIntoTwoFilesAtTheLimit) {
    const auto path = folder / "logs" / "game.log";
    std::string error;
    // Neither folder nor logs exists yet, so Open has to create them.
    ASSERT_TRUE(LogFile::Open(path.string(), error, 1000)) << error;
    Log::Info("first line");
    Log::Warning("a warning");
    Log::Error("an error");
    // Read while the log is still open, so lines must reach the file without waiting for Close.
    std::string start = ReadFile(path);
    EXPECT_NE(start.find("] [info] first line\n"), std::string::npos) << start;
    EXPECT_NE(start.find("] [warning] a warning\n"), std::string::npos);
    EXPECT_NE(start.find("] [error] an error\n"), std::string::npos);

    // The texts alone come to about 6000 bytes against a limit of 1000, so the file rotates
    // several times and the oldest lines are dropped.
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + " of a long run of lines");
    const auto older = folder / "logs" / "game.log.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(older), 1000u);
    // The newest line is in the current file, the one before the rotation in the older; only two files.
    EXPECT_NE(ReadFile(path).find("line 199 of"), std::string::npos);
    EXPECT_EQ(ReadFile(older).find("line 199 of"), std::string::npos);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder / "logs")) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
    EXPECT_EQ(ReadFile(path).find("first line"), std::string::npos);
}

TEST_F(LogFileTest, AClosedFileTakesNothingMoreAndABadPathSaysWhy) {
    const auto path = folder / "game.log";
    std::string error;
    ASSERT_TRUE(LogFile::Open(path.string(), error));
    Log::Info("kept");
    LogFile::Close();
    Log::Info("not kept");
    std::string text = ReadFile(path);
    EXPECT_NE(text.find("kept"), std::string::npos);
    // The search above would also match inside this text, so it takes this one to show that
    // nothing came after Close.
    EXPECT_EQ(text.find("not kept"), std::string::npos);

    std::filesystem::create_directories(folder / "a-folder");
    EXPECT_FALSE(LogFile::Open((folder / "a-folder").string(), error));
    EXPECT_NE(error.find("a-folder"), std::string::npos);
    EXPECT_FALSE(LogFile::IsOpen());
}
