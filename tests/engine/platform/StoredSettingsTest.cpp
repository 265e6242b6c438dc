/*
 * Checks that stored integers survive a restart, that a damaged settings file reads as empty and
 * is replaced by the next change, and that a failed write costs only what comes after the run.
 * StoredSettings::Reset plays the restart: it drops the values in memory, so the next read goes to
 * the file in the fixture's temporary folder. A log sink collects the errors for the tests to
 * count.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StoredSettings.h"

using namespace Ombrix::Engine;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orchard-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        DataFolder::SetPath(folder.string());
        StoredSettings::Reset();
        printing = Log::IsEnabled();
        Log::SetEnabled(false);
        sinkId = Log::AddSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sinkId);
        Log::SetEnabled(printing);
        // A test that stops at a failed ASSERT never reaches its own clearing, and the failure
        // would carry over into the next test.
        AtomicFile::ClearInjectedFailure();
        StoredSettings::Reset();
        DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }
    void WriteFile(const std::string& text) const {
        // The stream is a temporary, so the text is flushed and the file closed when this
        // statement ends, before a read can follow.
        std::ofstream(folder / StoredSettings::kFileName, std::ios::binary) << text;
    }

    std::filesystem::path folder;
    std::vector<std::string> errors;
    bool printing = true;
    int sinkId = 0;
};

TEST_F(StoredSettingsTest, ValuesOutliveTheRunAndUnknownKeysReadTheirFallback) {
    EXPECT_EQ(StoredSettings::GetInt("CurrentPlayDay", -1), -1);
    EXPECT_FALSE(StoredSettings::HasKey("CurrentPlayDay"));
    StoredSettings::SetInt("CurrentPlayDay", 20813);
    StoredSettings::SetInt("CurrentCohortDay", 0);
    StoredSettings::SetInt("CurrentCohortDay", 1);
    StoredSettings::Reset();
    EXPECT_EQ(StoredSettings::GetInt("CurrentPlayDay", -1), 20813);
    EXPECT_EQ(StoredSettings::GetInt("CurrentCohortDay", -1), 1);
    EXPECT_TRUE(errors.empty());
}

struct DamagedCase {
    const char* what;
    const char* text;
    int32_t kept;  // what "a" reads afterwards (-1: the fallback)
};

TEST_F(StoredSettingsTest, ADamagedFileIsLoggedReadsAsEmptyAndIsReplacedByTheNextChange) {
    // 99999999999 is above the int32_t maximum of 2147483647; it must give the fallback and not a
    // cut-off number.
    const DamagedCase cases[] = {
        {"not JSON", "{\"a\": 4", -1},
        {"not an object", "[1, 2]", -1},
        {"a value out of range and a text", "{\"a\": 99999999999, \"b\": \"x\", \"c\": 2}", -1},
        {"a good file", "{\"a\": 7}", 7},
    };
    for (const auto& c : cases) {
        errors.clear();
        // Without this the values in memory from the previous case would be read and not the file
        // written next.
        StoredSettings::Reset();
        WriteFile(c.text);
        EXPECT_EQ(StoredSettings::GetInt("a", -1), c.kept) << c.what;
        StoredSettings::SetInt("z", 5);
        StoredSettings::Reset();
        EXPECT_EQ(StoredSettings::GetInt("z", -1), 5) << c.what;
        // In the good case 7 must survive the rewrite that added "z"; in the others the damaged
        // content must not come back.
        EXPECT_EQ(StoredSettings::GetInt("a", -1), c.kept) << c.what;
    }
    StoredSettings::Reset();
    WriteFile("{\"a\": 4");
    StoredSettings::GetInt("a", -1);
    // The good file ran last and began with an empty list, so the single error counted here
    // belongs to the read just above.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings.json is damaged"), std::string::npos);
}

TEST_F(StoredSettingsTest, AFailedWriteIsLoggedAndTheValueStaysForThisRun) {
    StoredSettings::SetInt("a", 1);
    // With the rename failing, the new content never takes the place of the file that holds 1.
    // Memory therefore says 2 until the Reset below, and 1 afterwards.
    AtomicFile::InjectFailure(AtomicFile::Step::Rename, 28);
    StoredSettings::SetInt("a", 2);
    EXPECT_EQ(StoredSettings::GetInt("a", -1), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be written"), std::string::npos);
    AtomicFile::ClearInjectedFailure();
    StoredSettings::Reset();
    EXPECT_EQ(StoredSettings::GetInt("a", -1), 1);
}

}  // namespace
