/*
 * Pins down the exact file names, bytes and JSON text of saved values, then checks what loading
 * does with missing, damaged and unreadable files and what saving does when the disk refuses. The
 * usual path is to save through SaveGameData, look at or replace the file with the fixture's
 * helpers, load again and compare both the record and the captured log. Whole-record tests walk
 * the keys with VisitKeys and rely on ChangedValues, whose fields all differ from the defaults, so
 * a key that silently fell back is noticed. Writes are queued, so tests flush before they arm a
 * failure, swap a file by hand or count logged write errors.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "data/DataField.h"
#include "data/SaveGameData.h"
#include "data/SaveUtility.h"

using namespace Ombrix::SaveData;
using Ombrix::Engine::AtomicFile;
using Ombrix::Engine::LogLevel;

namespace {

class SaveUtilityTest : public SaveTest::SaveFolderFixture {
protected:
    // T is taken from the argument, so the literal's type decides how the value is written: 5 goes
    // out as an integer, 1.0f as a float.
    template <class T>
    std::string SavedText(eData key, T value) {
        SaveGameData::SaveData(key, value);
        return FileText(key);
    }

    // LoadData writes its result into the variable that brought in the fallback, so the returned
    // value is either what was read or what loading put in its place. Loading a key without a file
    // also writes that file.
    template <class T>
    T Loaded(eData key, T fallback) {
        SaveGameData::LoadData(key, fallback);
        return fallback;
    }
};

// The name is the decimal value of each scrambled byte run together without separators: 34, 13, 8
// and 12 become 3413812.
TEST_F(SaveUtilityTest, FileNameIsTheScrambledKeyNameInDecimalDigits) {
    // "Coin" = 43 6f 69 6e, id "ab" = 61 62: 43^61=22 (34), 6f^62=0d (13), 69^61=08 (8), 6e^62=0c (12).
    EXPECT_EQ(SaveFiles::FileName(eData::Coin, "ab"), "3413812.dat");
    // "GDPR" = 47 44 50 52 against "3d12": 47^33=74 (116), 44^64=20 (32), 50^31=61 (97), 52^32=60 (96).
    EXPECT_EQ(SaveFiles::FileName(eData::GDPR, "3d1219c7c4c5404aaa1f6d2a48adfda4"), "116329796.dat");

    SaveGameData::SaveData(eData::Coin, 5);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"3413812.dat"});

    // Another device finds nothing under that name and writes its own file.
    UseDeviceId("other device");
    EXPECT_EQ(Loaded(eData::Coin, 0), 0);
    // The second file comes from the load itself, which stores the fallback when the key has no
    // file yet.
    EXPECT_EQ(FilesInFolder().size(), 2u);
}

TEST_F(SaveUtilityTest, FileBytesAreTheScrambledWrapperText) {
    SaveGameData::SaveData(eData::Coin, 5);
    // {"value":5} = 7b 22 76 61 6c 75 65 22 3a 35 7d, each XOR 61 62 61 62 ...
    const unsigned char expected[] = {0x1a, 0x40, 0x17, 0x03, 0x0d, 0x17, 0x04, 0x40, 0x5b, 0x57, 0x1c};
    // The length is passed explicitly because the byte array has no terminating zero.
    EXPECT_EQ(RawFile(eData::Coin), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST_F(SaveUtilityTest, TextIsCompactJsonWithMembersInDeclarationOrder) {
    EXPECT_EQ(SavedText(eData::Music, true), R"({"value":true})");
    EXPECT_EQ(SavedText(eData::Coin, -7), R"({"value":-7})");
    EXPECT_EQ(SavedText(eData::DayLogin, int64_t(638400000000000000)), R"({"value":638400000000000000})");
    EXPECT_EQ(SavedText(eData::ListScoreRank, std::vector<int32_t>(6, 0)), R"({"value":[0,0,0,0,0,0]})");
    EXPECT_EQ(SavedText(eData::ListIdSkinSpin, std::vector<int32_t>{}), R"({"value":[]})");

    // A dictionary is written as a list of key and value pairs, with the enum key as its number;
    // Knife is 5.
    DataField::ItemResourceDict items;
    items.Add(ItemResourceType::Knife, {2, false});
    EXPECT_EQ(SavedText(eData::ListItemResourceUserData, items),
              R"({"value":{"list":[{"key":5,"value":{"amount":2,"isTutorial":false}}]}})");

    FruitData fruit{3, true, {1.5f, -2.25f}, {0.0f, 0.0f, 0.70710677f, 0.70710677f}};
    EXPECT_EQ(SavedText(eData::SavedFruitList, DataField::FruitList{fruit}),
              R"({"value":[{"id":3,"isSpawn":true,"curentTransform":{"x":1.5,"y":-2.25},)"
              R"("currentRotation":{"x":0.0,"y":0.0,"z":0.70710677,"w":0.70710677}}]})");

    DataField::LevelPlayInfoDict levels;
    // The counters run from 1 to 7 in declaration order, so two swapped counters would change the
    // text.
    levels.Add(7, {7, 1, 2, 3, 4, 5, 6, 7, 880});
    EXPECT_EQ(
        SavedText(eData::DictLevelPlayInfoData, levels),
        R"({"value":{"list":[{"key":7,"value":{"levelId":7,"playCount":1,"victoryCount":2,"loseCount":3,)"
        R"("deadCount":4,"reviveCount":5,"skipCount":6,"replayCount":7,"score":880}}]}})");

    DataField::TimeResourceDict timers;
    // Quote, backslash, newline and the control byte 01 must come out escaped, while the two UTF-8
    // bytes of the accented letter and the slash pass through as they are.
    timers.Add(ItemResourceType::Heart,
               {ItemResourceType::Heart, "a\"b\\c\nd\x01 \xc3\xa9", "", true, "x/y", ""});
    // The UTF-8 bytes sit in an ordinary literal between the raw ones, because a raw literal would
    // keep \xc3 as four characters.
    EXPECT_EQ(SavedText(eData::ListTimeResourceData, timers),
              R"({"value":{"list":[{"key":4,"value":{"itemResourceType":4,"lastTime":"a\"b\\c\nd\u0001 )"
              "\xc3\xa9"
              R"(","nextTime":"","isUnlimited":true,"lastTimeUnlimited":"x/y","nextTimeUnlimited":""}}]}})");
}

TEST_F(SaveUtilityTest, FloatsAreShortAndReadBackBitForBit) {
    // A null text means that the exact spelling is left open and just the round trip is checked.
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{1.0f, "1.0"},
                          {-1.0f, "-1.0"},
                          {0.1f, "0.1"},
                          {-0.0f, "-0.0"},
                          {1e20f, "1e+20"},
                          {0.0f, "0.0"},
                          {123456.0f, "123456.0"},
                          {FLT_MAX, nullptr},
                          {FLT_MIN, nullptr},
                          {1e-45f, nullptr},
                          {1.0f / 3.0f, nullptr},
                          // The one float whose shortest text does not survive reading as a double first.
                          {7.038531e-26f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string text = SavedText(eData::MasterVolume, c.value);
        if (c.text) {
            EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
        }
        // 42 is none of the values under test, so a load that fell back would show.
        float back = Loaded(eData::MasterVolume, 42.0f);
        // Compares bits, since -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << text;
    }
}

TEST_F(SaveUtilityTest, ReadingAcceptsAnyNumberForAFloatSkipsUnknownMembersAndLeavesMissingOnesFresh) {
    WriteText(eData::MasterVolume, R"({"value":2})");
    EXPECT_EQ(Loaded(eData::MasterVolume, 1.0f), 2.0f);
    WriteText(eData::MasterVolume, R"( { "value" : 1.5E1 } )");
    EXPECT_EQ(Loaded(eData::MasterVolume, 1.0f), 15.0f);

    // The value comes before its key and amount is absent: members are matched by name, not
    // position, and the missing amount reads as 0. Key 6 is Fork.
    WriteText(eData::ListItemResourceUserData,
              R"({"other":[1],"value":{"list":[{"value":{"isTutorial":true,"extra":{}},"key":6}]}})");
    auto items = Loaded(eData::ListItemResourceUserData, DataField().listItemResourceUserData);
    // Exactly one entry may be there: the dictionary from the file replaces the one passed in and
    // is not merged into it.
    ASSERT_EQ(items.Count(), 1);
    ASSERT_TRUE(items.ContainsKey(ItemResourceType::Fork));
    EXPECT_EQ(items[ItemResourceType::Fork], (ItemResourceUserData{0, true}));

    // A wrapper without "value" holds a freshly made value, not the caller's default.
    WriteText(eData::GDPR, "{}");
    EXPECT_FALSE(Loaded(eData::GDPR, true));
    EXPECT_EQ(CountLogged(LogLevel::Error, "GDPR"), 0);
}

TEST_F(SaveUtilityTest, FirstStartWritesEveryDefaultAndTheSecondReadsThemBackUnchanged) {
    // Loading visits every key once, in ascending order.
    std::vector<eData> visited;
    DataField().VisitKeys([&](eData key, auto&) { visited.push_back(key); });
    // The four-iterator form also compares lengths, so a skipped or doubled key fails as well as
    // one out of order.
    EXPECT_TRUE(std::equal(visited.begin(), visited.end(), kAllData.begin(), kAllData.end()));

    DataField first;
    SaveGameData::LoadAllData(first);
    EXPECT_EQ(first, DataField());
    EXPECT_EQ(FilesInFolder().size(), kAllData.size());
    EXPECT_EQ(FileText(eData::ListScoreRankToday), R"({"value":[0,0,0,0,0,0]})");
    EXPECT_EQ(FileText(eData::CountDownTimeSpin), R"({"value":-1.0})");
    EXPECT_EQ(FileText(eData::TrySkinSelectedID), R"({"value":-1})");

    DataField second;
    second.coin = 999;  // loading starts from a fresh record
    SaveGameData::LoadAllData(second);
    EXPECT_EQ(second, DataField());
    // A missing file is the normal first start and must log nothing. The streamed front() is
    // evaluated only when the check fails, which means that logs has an entry.
    EXPECT_TRUE(logs.empty()) << logs.front().text;
}

// Every key set to something other than its default, so that a key read back as its default shows.
DataField ChangedValues() {
    // A new field in DataField needs a line here too; EveryKeyReadsBackWhatWasWritten stops at its
    // first assertion if one still holds its default.
    DataField d;
    d.firstOpen = d.firstPlay = d.rated = d.showTutorial = d.firstSetLanguage = true;
    d.gdpr = false;
    d.gdprShowed = d.firstLose = d.muteAll = true;
    d.music = d.soundFX = d.vibrate = false;
    d.masterVolume = 0.25f;
    d.musicVolume = 0.3f;
    d.soundFXVolume = 0.0f;
    d.coin = 1250;
    d.diamond = 7;
    d.victoryCount = 3;
    d.loseCount = 4;
    d.score = 2001;
    d.listScoreRank = {9, 8, 7, 6, 5, 4};
    d.listScoreRankToday = {3, 0, 0, 0, 0, 0};
    d.listScoreRankWeek = {5, 1, 0, 0, 0, 0};
    d.currentLevel = 4;
    d.levelUnlocked = 6;
    d.listLevelUnlockID = {0, 1, 2};
    // Key 3 goes in before key 1 so that a dictionary sorted on the way through the file can be
    // told from one that keeps insertion order.
    d.dictLevelPlayInfoData.Add(3, {3, 1, 0, 1, 0, 0, 0, 0, 120});
    d.dictLevelPlayInfoData.Add(1, {1, 2, 1, 1, 0, 0, 0, 1, 50});
    d.dictLevelPlayInfoDataModeLevel.Add(2, {2, 5, 0, 0, 0, 0, 0, 0, 0});
    d.currentLevelInModeLevel = 2;
    d.levelUnlockedInModeLevel = 3;
    d.currentTheme = 2;
    d.isShowContinuePlayInHome = true;
    d.skinSelectedID = 3;
    d.trySkinSelectedID = 2;
    d.lastSkinSelectedID = 1;
    d.listSkinUnlockedID = {0, 3};
    d.listSkinAdsID = {{4, 1}};
    d.dayLogin = 638400000000000000;
    d.dayDailyReward = 5;
    d.startAngleSpin = 45.5f;
    d.canSpin = true;
    // One more than dayLogin, to catch a detour through a double: at this size doubles are 128
    // apart, so the final 1 would be rounded away.
    d.timeSpin = 638400000000000001;
    d.countDownTimeSpin = 12.75f;
    d.listIdSkinSpin = {1};
    d.progressSkinVictoryCurrentCount = 2;
    d.listIdSkinVictoryProgressDisplayed = {2, 3};
    d.currentLanguage = 4;
    d.savedFruitList = {{1, true, {0.5f, -3.0f}, {0, 0, 0.38268343f, 0.9238795f}}, {10, true, {}, {}}};
    d.savedFruitListModeLevel = {{2, true, {1, 1}, {0, 0, 0, 1}}};
    d.listCompleteFruitModeLevel = {1, 0, 2};
    d.dayStart = 638300000000000000;
    d.currentDay = 638400864000000000;
    d.dayCheckWeek = 638400000000000000;
    d.listItemResourceUserData[ItemResourceType::Knife] = {0, true};
    d.listItemResourceUserData.Remove(ItemResourceType::Shuffle);
    d.countToRate = 2;
    d.listTimeResourceData.Add(ItemResourceType::Knife,
                               {ItemResourceType::Knife, "01/02/2024 10:00:00", "01/02/2024 10:30:00", true,
                                "", "01/03/2024 00:00:00"});
    d.numberOfTimesWatchAdsCoin = 3;
    d.numberOfTimesWatchAdsItemBooster = 1;
    d.currentDayWatchAds = 17;
    d.dateWatchAds = 638'000'000'000'000'000;
    return d;
}

void SaveAll(DataField& values) {
    // The lambda is generic because the fields differ in type; SaveData is instantiated for the
    // type of the field it is handed.
    values.VisitKeys([](eData key, auto& field) { SaveGameData::SaveData(key, field); });
}

TEST_F(SaveUtilityTest, EveryKeyReadsBackWhatWasWritten) {
    DataField changed = ChangedValues();
    // No field of the changed record still holds its default.
    DataField fresh;
    int same = 0;
    // VisitKeys cannot look up a single key, so a second walk over the fresh record finds the
    // partner with the same key. The if constexpr keeps fields of unlike types from being
    // compared, which might not compile.
    changed.VisitKeys([&](eData key, auto& field) {
        fresh.VisitKeys([&](eData other, auto& freshField) {
            if constexpr (std::is_same_v<decltype(field), decltype(freshField)>)
                if (key == other && field == freshField) ++same;
        });
    });
    // Must hold before the round trip means anything: a field equal to its default would pass even
    // if it were never read.
    ASSERT_EQ(same, 0);

    SaveAll(changed);
    DataField loaded;
    SaveGameData::LoadAllData(loaded);
    EXPECT_EQ(loaded, changed);
    // Insertion order is checked separately, so the result does not depend on whether comparing
    // dictionaries looks at order.
    EXPECT_EQ(loaded.dictLevelPlayInfoData.Keys(), (std::vector<int32_t>{3, 1}));
}

TEST_F(SaveUtilityTest, DamagedFileFallsBackToItsDefaultIsRewrittenAndLeavesTheOthersIntact) {
    // With raw set the text becomes the file's bytes as they stand; otherwise it is scrambled
    // first, so the damage lies in the JSON and not in the scrambling.
    struct Case {
        const char* what;
        eData key;
        std::string text;  // unscrambled unless raw
        bool raw = false;
    };
    // Each case breaks a different stage of reading. The unscrambled one is valid JSON on disk but
    // turns to garbage when the XOR is applied. 2147483648 is one more than an int32_t can hold,
    // and 7.5 must be refused for an integer rather than cut to 7. The last one is a complete
    // object followed by a stray brace.
    const Case cases[] = {
        {"garbage", eData::Coin, "\x13\x37 not json at all", true},
        {"empty", eData::ListScoreRank, "", true},
        {"truncated", eData::DictLevelPlayInfoData,
         R"({"value":{"list":[{"key":3,"value":{"levelId":3,"pla)"},
        {"not scrambled", eData::Music, R"({"value":false})", true},
        {"wrong type", eData::CurrentLevel, R"({"value":"four"})"},
        {"float for an integer", eData::Diamond, R"({"value":7.5})"},
        {"out of range", eData::Score, R"({"value":2147483648})"},
        {"wrong nested type", eData::ListItemResourceUserData,
         R"({"value":{"list":[{"key":5,"value":[]}]}})"},
        {"null float", eData::MasterVolume, R"({"value":null})"},
        {"not an object", eData::SavedFruitList, R"([{"value":[]}])"},
        {"trailing garbage", eData::DayLogin, R"({"value":5}})"},
    };
    const DataField changed = ChangedValues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SaveAll takes a mutable record, so a copy is saved. Saving all keys again also wipes out
        // the damage of the previous case.
        DataField stored = changed;
        SaveAll(stored);
        if (c.raw)
            WriteRaw(c.key, c.text);
        else
            WriteText(c.key, c.text);
        // Drops what earlier cases logged, because the checks below index from the first line.
        logs.clear();

        DataField loaded;
        SaveGameData::LoadAllData(loaded);

        // The damaged key has its default, both in memory and in its new file; the others are untouched.
        DataField expected = changed;
        DataField defaults;
        // Builds the expected record by copying one default into the changed values. Both walks
        // are pinned to the damaged key, so no other field is touched.
        expected.VisitKeys([&](eData key, auto& field) {
            defaults.VisitKeys([&](eData other, auto& fallback) {
                if constexpr (std::is_same_v<decltype(field), decltype(fallback)>)
                    if (key == c.key && other == c.key) field = fallback;
            });
        });
        EXPECT_EQ(loaded, expected);
        // The second load proves that the default was written back. The log count below is taken
        // after it, so a file that was still damaged would add lines and fail the test.
        DataField reloaded;
        SaveGameData::LoadAllData(reloaded);
        EXPECT_EQ(reloaded, expected);

        std::string name(ToString(c.key));
        // Guards the indexing below; the exact count is checked at the end.
        ASSERT_GE(logs.size(), 2u);
        EXPECT_EQ(logs[0].level, LogLevel::Info);
        EXPECT_EQ(logs[0].text, name);
        EXPECT_EQ(logs[1].level, LogLevel::Error);
        // rfind with position 0 looks for the prefix at the very start only.
        EXPECT_EQ(logs[1].text.rfind(name + " : ", 0), 0u) << logs[1].text;
        EXPECT_EQ(logs.size(), 2u);
    }
}

TEST_F(SaveUtilityTest, FailingWriteIsLoggedKeepsTheValueInMemoryAndTheOldFile) {
    SaveGameData::SaveData(eData::Coin, 10);
    // The 10 has to be on disk before the failure is armed, or there would be no old file to keep.
    SaveGameData::Flush();
    AtomicFile::InjectFailure(AtomicFile::Step::Write, ENOSPC);
    SaveUtility<int32_t> coin;
    coin.SaveData(eData::Coin, 25);
    // The value is held in memory at once and does not wait for the outcome of the write.
    EXPECT_EQ(coin.value, 25);
    // The write fails in the background; after this call its error is in the log.
    SaveGameData::Flush();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, LogLevel::Error);
    EXPECT_EQ(logs[0].text.rfind("Coin : ", 0), 0u);
    EXPECT_NE(logs[0].text.find(std::strerror(ENOSPC)), std::string::npos) << logs[0].text;
    // Disarmed before loading, so the read below runs under normal conditions.
    AtomicFile::ClearInjectedFailure();
    EXPECT_EQ(Loaded(eData::Coin, 0), 10);
    // One file in the folder also shows that the failed attempt left no temporary file behind.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"3413812.dat"});
}

TEST_F(SaveUtilityTest, UnwritableFolderIsLoggedPerKeyAndLoadingKeepsTheDefaults) {
    // A data folder below a regular file can never be created or written.
    std::ofstream(folder + "/plain-file") << "x";
    Ombrix::Engine::DataFolder::SetPath(folder + "/plain-file/data");
    DataField loaded;
    loaded.coin = 3;
    SaveGameData::LoadAllData(loaded);
    SaveGameData::Flush();
    EXPECT_EQ(loaded, DataField());
    // The folder problem is reported once, although every key runs into it.
    EXPECT_EQ(CountLogged(LogLevel::Error, "DataFolder: cannot create"), 1);
    int coinLines = 0;
    // The comparison gives a bool that counts as 0 or 1.
    for (const auto& l : logs) coinLines += l.text.rfind("Coin : ", 0) == 0;
    EXPECT_EQ(coinLines, 1);
    // Key errors have the form name, space, colon, space. The folder message has no space before
    // its colon, so it stays out of this count, which must come to one line per key.
    EXPECT_EQ(CountLogged(LogLevel::Error, " : "), int(kAllData.size()));
}

TEST_F(SaveUtilityTest, EmptyDeviceIdIsRefusedClearlyAndNothingIsWritten) {
    UseDeviceId("");
    DataField loaded;
    SaveGameData::LoadAllData(loaded);
    SaveGameData::SaveData(eData::Coin, 4);
    EXPECT_EQ(loaded, DataField());
    EXPECT_TRUE(FilesInFolder().empty());
    // One line covers the whole load and the save after it: the refusal is not repeated per key.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, LogLevel::Error);
    EXPECT_NE(logs[0].text.find("ORCHARD_DEVICE_ID is set but empty"), std::string::npos);
    EXPECT_NE(logs[0].text.find("not saved"), std::string::npos);
}

TEST_F(SaveUtilityTest, LoadRemovesTheLeftoverOfAnInterruptedWrite) {
    SaveGameData::SaveData(eData::Coin, 8);
    // The real write has to be finished before the leftover is planted, or it could still be using
    // the temporary path itself.
    SaveGameData::Flush();
    std::ofstream(AtomicFile::TemporaryPathOf(PathOf(eData::Coin))) << "half a fi";
    // The leftover does not affect the value: 8 comes from the finished file.
    EXPECT_EQ(Loaded(eData::Coin, 0), 8);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"3413812.dat"});
}

}  // namespace

namespace {

// Key files that are no JSON text at all, or whose numbers the JSON library itself refuses: each falls back
// to its default alone, without waiting on the file, and is replaced by its next write.
TEST_F(SaveUtilityTest, SpecialOversizedAndOutOfRangeKeyFilesFallBackAlone) {
    // make is called with the key's path after the good file has been removed, so it can put a
    // FIFO, link or folder there.
    struct Case {
        const char* what;
        eData key;
        std::function<void(const std::string& path)> make;
        bool replaced = true;  // the default's file takes its place
    };
    // Returns a maker that runs later, so key and body are captured by value. The path it receives
    // is ignored, because WriteText works it out from the key.
    auto text = [this](eData key, std::string body) {
        return [this, key, body](const std::string&) { WriteText(key, body); };
    };
    // 1e400 lies beyond the largest double, about 1.8e308, and 1e300 beyond the largest float,
    // about 3.4e38. The 21-digit integer exceeds 2^64, about 1.8e19, and 5 << 20 gives 5242880
    // digits. Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so
    // neither may be read like a plain file. The folder is not replaced, since a file cannot be
    // renamed over a directory.
    const Case cases[] = {
        {"number beyond a double", eData::Coin, text(eData::Coin, "{\"value\":1e400}\n")},
        {"negative number beyond a double", eData::DayLogin, text(eData::DayLogin, R"({"value":-1e400})")},
        {"double beyond a float", eData::MasterVolume, text(eData::MasterVolume, R"({"value":1e300})")},
        {"integer beyond 64 bits", eData::Score, text(eData::Score, R"({"value":123456789012345678901})")},
        {"one number of 5 MB", eData::Diamond,
         text(eData::Diamond, "{\"value\":" + std::string(5 << 20, '7') + "}")},
        {"FIFO", eData::ListScoreRank,
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno); }},
        {"device", eData::CurrentLevel,
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"folder", eData::Music, [](const std::string& path) { std::filesystem::create_directory(path); },
         false},
    };
    const DataField changed = ChangedValues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataField stored = changed;
        SaveAll(stored);
        // Without this a queued write could put the good file back after it was removed.
        SaveGameData::Flush();
        const std::string path = PathOf(c.key);
        std::filesystem::remove(path);
        c.make(path);
        logs.clear();

        DataField loaded;
        auto loading = std::async(std::launch::async, [&] { SaveGameData::LoadAllData(loaded); });
        ASSERT_EQ(loading.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "start-up blocks";
        // The default is written back through the queue, so the file at path can be judged only
        // after this.
        SaveGameData::Flush();

        DataField expected = changed;
        DataField defaults;
        expected.VisitKeys([&](eData key, auto& field) {
            defaults.VisitKeys([&](eData other, auto& fallback) {
                if constexpr (std::is_same_v<decltype(field), decltype(fallback)>)
                    if (key == c.key && other == c.key) field = fallback;
            });
        });
        EXPECT_EQ(loaded, expected);
        std::string name(ToString(c.key));
        // No exact count here, unlike the test for damaged text: the folder case may log its
        // failed write as well.
        ASSERT_GE(logs.size(), 2u);
        EXPECT_EQ(logs[0].text, name);
        EXPECT_EQ(logs[1].level, LogLevel::Error);
        EXPECT_EQ(logs[1].text.rfind(name + " : ", 0), 0u) << logs[1].text;
        if (c.replaced) {
            // symlink_status does not follow links, so for the device case the link itself must
            // have given way to a regular file.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            DataField reloaded;
            // The reload has to be silent, which shows that the replacement file reads cleanly.
            logs.clear();
            SaveGameData::LoadAllData(reloaded);
            EXPECT_EQ(reloaded, expected);
            EXPECT_TRUE(logs.empty());
        }
        // Clears the path for the next case, whose SaveAll writes this key again; remove_all also
        // takes the folder.
        std::filesystem::remove_all(path);
    }
}

}  // namespace

namespace {

// A folder that cannot be written fails every write of a key the same way: the key's failure is logged once,
// and the count of the others when the game quits.
TEST_F(SaveUtilityTest, AKeyThatKeepsFailingIsLoggedOnceWithACount) {
    std::ofstream(folder + "/plain-file") << "x";
    Ombrix::Engine::DataFolder::SetPath(folder + "/plain-file/data");
    // Flushing in each round keeps the queue from merging writes of a key, so both keys fail 300
    // times. Two keys take turns to show that the repeats are tracked per key and not just against
    // the last message.
    for (int i = 0; i < 300; ++i) {
        SaveGameData::SaveData(eData::Score, i);
        SaveGameData::SaveData(eData::Coin, i);
        SaveGameData::Flush();
    }
    std::vector<std::string> score;
    for (const auto& l : logs)
        if (l.text.rfind("Score : ", 0) == 0) score.push_back(l.text);
    ASSERT_EQ(score.size(), 1u);
    SaveFiles::ReportRepeatedFailures();
    // logs still holds the first line, and the loop below collects from the beginning again.
    score.clear();
    int coin = 0;
    for (const auto& l : logs) {
        if (l.text.rfind("Score : ", 0) == 0) score.push_back(l.text);
        coin += l.text.rfind("Coin : ", 0) == 0;
    }
    ASSERT_EQ(score.size(), 2u);
    // 300 failures less the one already logged leave 299, and the summary repeats the first
    // message word for word.
    EXPECT_EQ(score[1], score[0] + " (repeated 299 times)");
    // Coin, too, has its first line and its summary.
    EXPECT_EQ(coin, 2);
}

}  // namespace
