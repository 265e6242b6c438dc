/*
 * Checks that PoolingManager can serve kinds described only by a JSON table, and that a broken
 * table leaves it working. The fixture points the shared Content root at a folder of its own and
 * registers two knife templates. A case therefore writes its table first, then makes the manager
 * or calls PoolingTable::Load, and reads the outcome from the objects served and the captured
 * logs. The two suites at the end need no fixture: one converts enum values to names and back, the
 * other loads the table from the real content folder.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "PoolTestSupport.h"
#include "engine/platform/Content.h"
#include "presentation/pooling/PoolingTable.h"
#include "presentation/pooling/ePrefabPool.h"

using namespace PoolTest;

namespace {

// A content folder of its own, holding the PoolingTable file a case writes (or none).
class PoolingTableTest : public PoolFixture {
protected:
    // The process id in the folder name keeps test processes running side by side apart, and
    // clearing the folder first drops anything an earlier run with the same id left behind.
    void SetUp() override {
        PoolFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("pooling_table_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Content::SetRoot(folder.string());
        // The two templates differ in name and rotation, so a case can tell which variant it was
        // given.
        PrefabRegistry::Register("Test/KnifeA", Template("KnifeA", 10.0f));
        PrefabRegistry::Register("Test/KnifeB", Template("KnifeB", 20.0f));
    }
    void TearDown() override {
        PoolFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // load right after it sees the whole text.
    void WriteTable(const std::string& text) { std::ofstream(folder / "PoolingTable.json") << text; }

    std::filesystem::path folder;
};

// Knife is listed twice to show which entry counts, and Plate names a template that SetUp does not
// register.
const char* kKnifeTable = R"({"Serializers": [
    {"key": "Knife", "ItemPooling": {"resourcePaths": ["Test/KnifeA", "Test/KnifeB"]}},
    {"key": "Knife", "ItemPooling": {"resourcePaths": ["Test/Elsewhere"]}},
    {"key": "Plate", "ItemPooling": {"resourcePaths": ["Test/Nowhere"]}}]})";

}  // namespace

TEST_F(PoolingTableTest, TableOnlyKindIsMadeOnItsFirstRequest) {
    WriteTable(kKnifeTable);
    PoolingManager* m = MakeManager();
    EXPECT_EQ(m->sceneObject()->childCount(), 0u);
    EXPECT_TRUE(m->dictPoolItem.empty());

    // The last argument picks the variant by position in resourcePaths: 0 is Test/KnifeA, 1 is
    // Test/KnifeB.
    BasePooling* knife = m->GetObject(ePrefabPool::Knife, nullptr, {}, {}, 0.0f, 1);
    ASSERT_NE(knife, nullptr);
    ASSERT_EQ(m->sceneObject()->childCount(), 1u);
    SceneObject* holder = m->sceneObject()->child(0);
    EXPECT_EQ(holder->name, "KnifeParent");
    EXPECT_EQ(knife->sceneObject()->parent(), holder);
    EXPECT_EQ(knife->sceneObject()->name, "KnifeB");  // the first Knife entry, variant 1
    EXPECT_NEAR(knife->transform()->rotation(), 20.0f, 1e-4f);
    EXPECT_EQ(Made(m, ePrefabPool::Knife), 1u);
    // One slot for each path of the first Knife entry. Merging in the second entry would give
    // three.
    EXPECT_EQ(m->DisPoolers[ePrefabPool::Knife].size(), 2u);

    // Disabling without a delay returns the knife at once, so the next request for variant 1 gets
    // the same object and the made count stays at 1.
    knife->Disable();
    EXPECT_EQ(m->GetObject(ePrefabPool::Knife, nullptr, {}, {}, 0.0f, 1), knife);
    EXPECT_EQ(Made(m, ePrefabPool::Knife), 1u);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PoolingTableTest, KindsWithoutTemplatesYieldNothingAndSayWhy) {
    WriteTable(kKnifeTable);
    PoolingManager* m = MakeManager();
    // Listed, but its template was never registered: registered with no variants.
    EXPECT_EQ(m->GetObject(ePrefabPool::Plate), nullptr);
    EXPECT_TRUE(Logged("PoolingManager: template Test/Nowhere of Plate is not registered"));
    EXPECT_EQ(m->parentPoolers.count(ePrefabPool::Plate), 1u);
    // In neither table: reported once.
    EXPECT_EQ(m->GetObject(ePrefabPool::CoinEffect), nullptr);
    EXPECT_EQ(m->GetObject(ePrefabPool::CoinEffect), nullptr);
    size_t reports = 0;
    // The comparison adds 1 for an exact match and 0 otherwise, so this counts how often the
    // message was logged.
    for (auto& l : logs) reports += l.text == "PoolingManager: CoinEffect is in no pool table";
    EXPECT_EQ(reports, 1u);
}

TEST_F(PoolingTableTest, MissingOrDamagedTableServesNothing) {
    // An empty file value stands for no file at all, which differs from a file with bad text.
    struct Case {
        std::optional<std::string> file;
        std::string logged;
    };
    // The damage moves inwards: no file, broken syntax, wrong root, then faults inside an entry.
    // In the fifth case a good path comes before the number 3, and the loaded table must still be
    // empty, so one bad value discards everything read so far.
    const Case cases[] = {
        {std::nullopt, "Content file 'PoolingTable.json' is missing"},
        {"{\"Serializers\": [", "Content file 'PoolingTable.json' is not valid JSON"},
        {"[1, 2]", "PoolingTable: PoolingTable is damaged: no \"Serializers\" list"},
        {R"({"Serializers": [{"key": 5}]})",
         "PoolingTable: PoolingTable is damaged: entry 0 has no text \"key\""},
        {R"({"Serializers": [{"key": "Knife", "ItemPooling": {"resourcePaths": ["Test/KnifeA", 3]}}]})",
         "PoolingTable: PoolingTable is damaged: entry 0 (Knife) has a resource path that is not text"},
        {R"({"Serializers": [{"key": "Knife"}]})",
         "PoolingTable: PoolingTable is damaged: entry 0 (Knife) has no \"ItemPooling.resourcePaths\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Removing a file that does not exist is not an error, so the first pass works on the
        // empty folder.
        std::filesystem::remove(folder / "PoolingTable.json");
        if (c.file) WriteTable(*c.file);
        // Without this, a message from an earlier case could satisfy the check for a later one.
        logs.clear();
        PoolingTable table = PoolingTable::Load();
        EXPECT_TRUE(table.Serializers.empty());
        EXPECT_TRUE(Logged(c.logged));
    }
    // The manager carries on without it.
    WriteTable("{");
    PoolingManager* m = MakeManager();
    EXPECT_EQ(m->GetObject(ePrefabPool::Knife), nullptr);
    EXPECT_TRUE(Logged("PoolingManager: Knife is in no pool table"));
}

TEST(ePrefabPoolTest, NamesAndValuesConvertBothWays) {
    std::set<std::string> names;
    // The failed insert of a repeated name would expose two values sharing one, and the second
    // check makes sure each name leads back to its own value.
    for (int32_t v = 0; v <= 27; ++v) {
        std::string name = ePrefabPoolName(ePrefabPool(v));
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ePrefabPoolFromName(name), ePrefabPool(v)) << name;
    }
    EXPECT_EQ(ePrefabPoolName(ePrefabPool::SpawnNewFruit), "SpawnNewFruit");
    EXPECT_EQ(int32_t(ePrefabPool::Fruit8), 14);
    EXPECT_EQ(int32_t(ePrefabPool::CoinEffect), 27);
    // The conversion is lopsided outside the enum: 28 is written as its digits, but those digits
    // do not read back as a value. Names are also matched with their case, so "knife" is unknown.
    EXPECT_EQ(ePrefabPoolName(ePrefabPool(28)), "28");
    EXPECT_EQ(ePrefabPoolFromName("knife"), std::nullopt);
    EXPECT_EQ(ePrefabPoolFromName("28"), std::nullopt);
}

TEST(ShippedPoolingTableTest, ListsEveryRequestedKindUnderPool) {
    Content::SetRoot(ORCHARD_CONTENT_DIR);
    PoolingTable table = PoolingTable::Load();
    std::set<std::string> keys;
    for (auto& s : table.Serializers) {
        EXPECT_TRUE(ePrefabPoolFromName(s.key).has_value()) << s.key;
        EXPECT_TRUE(keys.insert(s.key).second) << s.key;
        // Each key must have exactly one path built from its own name, for example CoinEffect with
        // Pool/CoinEffect.
        EXPECT_EQ(s.ItemPooling.resourcePaths, (std::vector<std::string>{"Pool/" + s.key}));
    }
    for (int32_t v = 1; v <= 27; ++v) {
        auto kind = ePrefabPool(v);
        bool requested = kind != ePrefabPool::ToastDisplayItem && kind != ePrefabPool::SpawnNewFruit;
        // The check works both ways: a requested kind must be listed, and the two excluded kinds
        // must be absent. A new enum value has to extend the loop's upper bound to be covered.
        EXPECT_EQ(keys.count(ePrefabPoolName(kind)), requested ? 1u : 0u) << ePrefabPoolName(kind);
    }
}
