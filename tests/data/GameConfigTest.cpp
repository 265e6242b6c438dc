/*
 * Tests where the level list comes from: the content file as soon as GameConfig is created, then
 * the remote tuning if that brings a list with entries. The tests serve remote values from a local
 * server, start the tuning and run frames so that the config can take them over.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "RemoteTuningFixture.h"
#include "data/GameConfig.h"
#include "engine/platform/Content.h"

using Ombrix::Engine::SceneObject;

namespace {

class GameConfigTest : public TuningTest::RemoteTuningFixture {
protected:
    GameConfig* MakeConfig() { return SceneObject::Create("config")->AddComponent<GameConfig>(); }
};

TEST_F(GameConfigTest, TheShippedLevelListStaysWhenTheRemoteOneIsEmpty) {
    server.ServeValues({{"LevelDataRemote", R"({"listLevelDataFruit":[]})"}});
    GameConfig* config = MakeConfig();
    // No frame has run yet: the shipped list is loaded while the component is being added.
    ASSERT_EQ(config->levelData.Count(), 20);
    EXPECT_EQ(config->levelData.listLevelDataFruit[0].level, "1");
    Start(server.Url());
    Frames(2);
    // The remote list is valid but empty, so taking it would leave the game without levels; the 20
    // shipped ones stay.
    EXPECT_EQ(config->levelData.Count(), 20);
    EXPECT_EQ(config->levelData.listLevelDataFruit[19].listFruitOrder[1].idFruit, 9);
}

TEST_F(GameConfigTest, ANonEmptyRemoteLevelListReplacesTheShippedOneOnceTuningIsIn) {
    server.ServeValues(
        {{"LevelDataRemote",
          R"({"listLevelDataFruit":[{"level":"A","listFruitOrder":[{"idFruit":2,"number":5}]},)"
          R"({"level":"B","listFruitOrder":[{"idFruit":3}]}]})"}});
    GameConfig* config = MakeConfig();
    Frames(1);  // no tuning yet: the shipped list
    EXPECT_EQ(config->levelData.Count(), 20);

    Start(server.Url());
    Frames(2);
    // The remote list replaces the shipped one as a whole: 2 levels remain, not 22.
    ASSERT_EQ(config->levelData.Count(), 2);
    EXPECT_EQ(config->levelData.listLevelDataFruit[0].level, "A");
    EXPECT_EQ(config->levelData.listLevelDataFruit[0].listFruitOrder[0].number, 5);
    EXPECT_EQ(config->levelData.listLevelDataFruit[1].listFruitOrder[0].number, 0);  // missing: zero
}

TEST_F(GameConfigTest, AMissingOrDamagedLevelListIsLoggedAndEmpty) {
    const std::string content = folder + "/content";
    std::filesystem::create_directories(content);
    Ombrix::Engine::Content::SetRoot(content);
    EXPECT_EQ(LevelData::Load().Count(), 0);
    EXPECT_TRUE(Logged("Content file 'LevelData.json' is missing"));
    // A list at the top, an object instead of the list, and a number as the level name. A single
    // wrong field leaves the result empty, with no partial list.
    for (const char* text :
         {R"([1,2])", R"({"listLevelDataFruit":{}})", R"({"listLevelDataFruit":[{"level":1}]})"}) {
        std::ofstream(content + "/LevelData.json", std::ios::trunc) << text;
        logs.clear();
        EXPECT_EQ(LevelData::Load().Count(), 0) << text;
        EXPECT_TRUE(Logged("Level list 'LevelData.json'")) << text;
    }
}

}  // namespace
