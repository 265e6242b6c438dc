/*
 * Checks where ScratchFolder::Make puts a new folder, first by direct calls and then through whole
 * headless runs of the binary. TMPDIR steers the choice: a usable folder there is taken, a missing
 * one gives way to /tmp, and with none set the folder goes to /dev/shm. The variable belongs to
 * the whole process, so the fixture saves it before each test and restores it after.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets TMPDIR (or clears it with nullopt) for one test and puts it back after.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied, since a later setenv may overwrite what getenv points to. An unset
        // variable leaves saved_ without a value, which TearDown turns back into unset, not into
        // an empty string.
        if (const char* old = std::getenv("TMPDIR")) saved_ = old;
        base_ = TestSupport::UniqueTempFolder("scratch");
        // The last test expects base_ to be empty after a run, so leftovers must go first.
        fs::remove_all(base_);
        fs::create_directories(base_);
    }
    void TearDown() override {
        if (saved_)
            setenv("TMPDIR", saved_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(base_);
    }
    static void SetTmpdir(const std::optional<std::string>& value) {
        if (value)
            setenv("TMPDIR", value->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    fs::path base_;

private:
    std::optional<std::string> saved_;
};

TEST_F(ScratchFolderTest, FoldersGoUnderTmpdirWhenSetElseIntoMemory) {
    SetTmpdir(base_.string());
    const std::string first = ScratchFolder::Make("orchard-test");
    const std::string second = ScratchFolder::Make("orchard-test");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    for (const std::string& folder : {first, second}) {
        EXPECT_EQ(fs::path(folder).parent_path(), base_);
        // rfind with position 0 matches only at the start, which makes this a prefix check.
        EXPECT_EQ(fs::path(folder).filename().string().rfind("orchard-test-", 0), 0u) << folder;
        EXPECT_TRUE(fs::is_empty(folder));
        fs::remove_all(folder);
    }

    SetTmpdir(std::nullopt);
    // Making an entry in a folder takes both write and search permission.
    if (!fs::is_directory("/dev/shm") || access("/dev/shm", W_OK | X_OK) != 0)
        GTEST_SKIP() << "no writable /dev/shm here";
    const std::string inMemory = ScratchFolder::Make("orchard-test");
    ASSERT_FALSE(inMemory.empty());
    EXPECT_EQ(fs::path(inMemory).parent_path(), fs::path("/dev/shm"));
    fs::remove_all(inMemory);
}

TEST_F(ScratchFolderTest, AMissingTmpdirFallsBackToTheSystemsTemporaryFolder) {
    // It once ended a headless run with an uncaught exception.
    SetTmpdir((base_ / "gone").string());
    // Nothing creates "gone", so TMPDIR names a folder that does not exist.
    const std::string folder = ScratchFolder::Make("orchard-test");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path("/tmp"));
    fs::remove_all(folder);
    auto run = TestSupport::RunBinary("--headless --autoplay --seed 7 --drops 1 --report");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(TestSupport::ReportOf(run.out).is_object()) << run.out;
}

TEST_F(ScratchFolderTest, AHeadlessRunRemovesItsFreshDataFolder) {
    SetTmpdir(base_.string());
    auto run = TestSupport::RunBinary("--headless --autoplay --seed 7 --drops 3 --report");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(TestSupport::ReportOf(run.out).is_object()) << run.out;
    EXPECT_TRUE(fs::is_empty(base_));
}

}  // namespace
