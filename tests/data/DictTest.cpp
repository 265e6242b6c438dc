/*
 * Tests the ordered dictionary used in saved data, both in memory and through a save and load. It
 * is stored as a list of key and value pairs, so the order of insertion survives and a damaged
 * file may repeat a key. Adding and loading follow one rule for repeats: the first entry stays.
 */
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "data/DataField.h"
#include "data/SaveGameData.h"

using namespace Ombrix::SaveData;
using Ombrix::Helper::Dict;

namespace {

using LevelDict = Dict<int32_t, LevelPlayInfoData>;

class DictTest : public SaveTest::SaveFolderFixture {
protected:
    // Writes the dictionary to its save file and reads it into another one that already has an
    // entry. Key 99 must be gone afterwards, which shows that loading replaces the content and
    // does not merge.
    LevelDict RoundTrip(const LevelDict& dict) {
        SaveGameData::SaveData(eData::DictLevelPlayInfoData, dict);
        LevelDict back;
        back.Add(99, {});  // replaced by what is read
        SaveGameData::LoadData(eData::DictLevelPlayInfoData, back);
        return back;
    }
};

LevelPlayInfoData Level(int id, int score) {
    LevelPlayInfoData d;
    d.levelId = id;
    d.score = score;
    return d;
}

TEST_F(DictTest, EntriesComeBackInTheirOrder) {
    LevelDict dict;
    // The keys are unsorted on purpose: a container ordered by key would return 5, 6, 7, 8.
    for (int key : {8, 5, 7, 6}) dict.Add(key, Level(key, key * 10));
    LevelDict back = RoundTrip(dict);
    EXPECT_EQ(back.Keys(), (std::vector<int32_t>{8, 5, 7, 6}));
    EXPECT_EQ(back, dict);
    EXPECT_EQ(back[7].score, 70);
}

TEST_F(DictTest, RemovedEntriesAreGoneFromTheStoredList) {
    LevelDict dict;
    for (int key : {5, 6, 7, 8}) dict.Add(key, Level(key, 1));
    SaveGameData::SaveData(eData::DictLevelPlayInfoData, dict);
    EXPECT_TRUE(dict.Remove(6));
    EXPECT_TRUE(dict.Remove(8));
    // Removing an absent key changes nothing and reports false.
    EXPECT_FALSE(dict.Remove(8));
    dict.Add(9, Level(9, 2));
    SaveGameData::SaveData(eData::DictLevelPlayInfoData, dict);
    std::string text = FileText(eData::DictLevelPlayInfoData);
    // The stored text is searched because a leftover pair could go unseen after loading.
    // Single-digit keys keep the search exact; a key such as 60 would match too.
    EXPECT_EQ(text.find("\"key\":6"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"key\":8"), std::string::npos) << text;
    LevelDict back = RoundTrip(dict);
    EXPECT_EQ(back.Keys(), (std::vector<int32_t>{5, 7, 9}));
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(back[9].score, 2);
    EXPECT_EQ(back[7].levelId, 7);
}

TEST_F(DictTest, FirstOfARepeatedKeyWinsOnLoad) {
    WriteText(eData::DictLevelPlayInfoData,
              R"({"value":{"list":[{"key":2,"value":{"score":1}},{"key":3,"value":{"score":5}},)"
              R"({"key":2,"value":{"score":9}}]}})");
    LevelDict back;
    SaveGameData::LoadData(eData::DictLevelPlayInfoData, back);
    EXPECT_EQ(back.Keys(), (std::vector<int32_t>{2, 3}));
    // Key 2 comes twice, with scores 1 and 9; the later 9 is dropped.
    EXPECT_EQ(back[2].score, 1);
    // Written again, the list holds each key once.
    SaveGameData::SaveData(eData::DictLevelPlayInfoData, back);
    EXPECT_EQ(FileText(eData::DictLevelPlayInfoData).find("\"score\":9"), std::string::npos);
}

TEST_F(DictTest, AddingAPresentKeyLogsAndChangesNothing) {
    Dict<ItemResourceType, ItemResourceUserData> items;
    items.Add(ItemResourceType::Knife, {2, false});
    items.Add(ItemResourceType::Fork, {2, false});
    items.Add(ItemResourceType::Knife, {7, true});
    EXPECT_EQ(items.Count(), 2);
    // The rejected entry must not overwrite the amount 2 with 7.
    EXPECT_EQ(items[ItemResourceType::Knife].amount, 2);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, Ombrix::Engine::LogLevel::Error);
    // The message gives the key as the number behind the enum value, 5 for Knife.
    EXPECT_EQ(logs[0].text, "The dictionary already contains the key 5");

    ItemResourceUserData found;
    EXPECT_TRUE(items.TryGetValue(ItemResourceType::Fork, found));
    EXPECT_FALSE(items.TryGetValue(ItemResourceType::Shuffle, found));
    EXPECT_FALSE(items.ContainsKey(ItemResourceType::Shuffle));
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_TRUE(items.Keys().empty());
}

}  // namespace
