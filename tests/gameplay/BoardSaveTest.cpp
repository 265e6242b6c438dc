#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "data/GameConfig.h"
#include "data/SaveGameData.h"
#include "engine/platform/DeviceId.h"

using namespace Ombrix::Engine;

namespace {
class BoardSaveTest : public BoardFixture {
protected:
    // Two fruits resting on the floor, listed on the board.
    void Settle() {
        Drop(1, {-3.0f, -5.5f});
        Drop(4, {2.0f, -5.0f});
        Engine::RunFor(Time::unscaledTime + 2.0f);
        ASSERT_EQ(board->fruits.fruitList.size(), 2u);
    }
    std::vector<std::pair<int, Vector2>> OnBoard() {
        std::vector<std::pair<int, Vector2>> out;
        for (auto& ref : board->fruits.fruitList)
            if (Fruit* f = ref.Get()) out.push_back({f->id, f->transform()->position().XY()});
        return out;
    }
};
}  // namespace

TEST_F(BoardSaveTest, AFocusLossSavesTheBoardAndTheNextGameRestoresIt) {
    Settle();
    flow->AddScore(21);
    auto before = OnBoard();
    Engine::SendApplicationFocus(false);
    ASSERT_EQ(data->SavedFruitList().size(), 2u);

    // A new run: the board is cleared without touching the save, then the game starts again.
    Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
    flow->Score = 0;
    board->StartGame();
    EXPECT_EQ(flow->Score, 21);
    Frames(5);
    // Restored fruits hang still for 0.3 s.
    for (size_t i = 0; i < fruits->childCount(); ++i) {
        Fruit* f = fruits->child(i)->GetComponent<Fruit>();
        if (f && f->sceneObject()->activeInHierarchy()) {
            EXPECT_EQ(f->rigibody->bodyType(), RigidBodyType2D::Kinematic);
        }
    }
    Engine::RunFor(Time::unscaledTime + 1.0f);
    auto after = OnBoard();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, at] : before) {
        bool found = std::any_of(after.begin(), after.end(), [&](const auto& a) {
            return a.first == id && Vector2::Distance(a.second, at) < 0.05f;
        });
        EXPECT_TRUE(found) << id;
    }
}

TEST_F(BoardSaveTest, AnEmptyBoardKeepsTheEarlierSaveAndALossClearsIt) {
    Settle();
    board->SaveFruit();
    board->fruits.fruitList.clear();
    board->SaveFruit();
    EXPECT_EQ(data->SavedFruitList().size(), 2u);
    flow->gameplayStatus = GameManager::GamePlayState::lose;
    Engine::SendApplicationQuit();
    EXPECT_TRUE(data->SavedFruitList().empty());
    EXPECT_EQ(data->Score(), 0);
}

namespace {
// Level mode on the board of BoardSaveTest, with a level table of three orders; the current level is 2.
class LevelBoardSaveTest : public BoardSaveTest {
protected:
    void SetUp() override {
        BoardSaveTest::SetUp();
        config = SceneObject::Create("Config")->AddComponent<GameConfig>();
        config->levelData.listLevelDataFruit = {{"1", {{2, 3}}}, {"2", {{3, 2}, {5, 1}, {6, 1}}}};
        data->SetCurrentLevelInModeLevel(2);
        flow->gameMode = GameManager::GameModeName::Level;
    }

    // The next start of the game: the player data is read again from disk.
    void Restart() {
        SceneObject::DestroyImmediate(data->sceneObject());
        data = SceneObject::Create("GameData")->AddComponent<GameData>();
        Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
        board->orders.listCompleteFruit = {9, 9, 9, 9};
        flow->Score = 0;
        board->StartGame();
    }

    GameConfig* config = nullptr;
    const std::vector<Ombrix::SaveData::FruitData> endlessBoard{{7, true, {0.5f, -5.0f}, {0, 0, 0, 1}}};
};
}  // namespace

TEST_F(LevelBoardSaveTest, ALevelBoardComesBackWithItsOrderProgressAndLeavesTheEndlessBoardAlone) {
    data->SetSavedFruitList(endlessBoard);
    data->SetScore(33);
    Settle();
    board->orders.listCompleteFruit = {1, 0, 2};
    auto before = OnBoard();
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationFocus(true);

    Restart();
    EXPECT_EQ(data->SavedFruitListModeLevel().size(), 2u);
    EXPECT_EQ(data->listCompleteFruitModeLevel(), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_TRUE(data->IsShowContinuePlayInHome());
    EXPECT_EQ(data->SavedFruitList(), endlessBoard);
    EXPECT_EQ(data->Score(), 33);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{1, 0, 2}));
    // The level score starts again.
    EXPECT_EQ(flow->Score, 0);
    Engine::RunFor(Time::unscaledTime + 1.5f);
    auto after = OnBoard();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, at] : before) {
        bool found = std::any_of(after.begin(), after.end(), [&](const auto& a) {
            return a.first == id && Vector2::Distance(a.second, at) < 0.05f;
        });
        EXPECT_TRUE(found) << id;
    }
}

TEST_F(LevelBoardSaveTest, RestoredProgressIsPaddedToTheOrderAndAMissingOneStartsFresh) {
    struct Case {
        std::vector<Ombrix::SaveData::FruitData> board;
        std::vector<int32_t> progress;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {endlessBoard, {4}, {4, 0, 0}},
        {endlessBoard, {}, {0, 0, 0}},
        {endlessBoard, {1, 1, 1, 7}, {1, 1, 1, 7}},
        // No saved board: the orders start fresh whatever progress is stored.
        {{}, {2, 2, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.progress) + (c.board.empty() ? " without a board" : ""));
        data->SetSavedFruitListModeLevel(c.board);
        data->SetlistCompleteFruitModeLevel(c.progress);
        Restart();
        EXPECT_EQ(board->orders.listCompleteFruit, c.expected);
        Frames(2);
        EXPECT_EQ(FruitsOnBoard(7), int(c.board.size()));
    }
}

TEST_F(LevelBoardSaveTest, LeavingAfterALossClearsTheLevelBoardOnly) {
    data->SetSavedFruitList(endlessBoard);
    Settle();
    board->orders.listCompleteFruit = {1, 1, 0};
    board->SaveFruit();
    ASSERT_EQ(data->SavedFruitListModeLevel().size(), 2u);
    flow->gameplayStatus = GameManager::GamePlayState::lose;
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationFocus(true);

    Restart();
    EXPECT_TRUE(data->SavedFruitListModeLevel().empty());
    EXPECT_TRUE(data->listCompleteFruitModeLevel().empty());
    EXPECT_FALSE(data->IsShowContinuePlayInHome());
    EXPECT_EQ(data->SavedFruitList(), endlessBoard);
}

namespace {
// Runs the game binary headless on `dataDir` with `args`; returns what it printed on stdout.
std::string RunGame(const std::filesystem::path& dataDir, const std::string& args) {
    std::string command = std::string("ORCHARD_DEVICE_ID=run-end ") + ORCHARD_BINARY + " --headless " + args +
                          " --data-dir " + dataDir.string() + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        if (pclose(pipe) != 0) out += "(failed)";
    }
    return out;
}

// The endless board stored in `dataDir`.
std::vector<Ombrix::SaveData::FruitData> SavedBoard(const std::filesystem::path& dataDir) {
    setenv(Ombrix::Engine::DeviceId::kVariable, "run-end", 1);
    Ombrix::Engine::DeviceId::Reset();
    Ombrix::Engine::DataFolder::SetPath(dataDir.string());
    std::vector<Ombrix::SaveData::FruitData> saved;
    Ombrix::SaveData::SaveGameData::LoadData(Ombrix::SaveData::eData::SavedFruitList, saved);
    Ombrix::Engine::DataFolder::Reset();
    unsetenv(Ombrix::Engine::DeviceId::kVariable);
    Ombrix::Engine::DeviceId::Reset();
    return saved;
}

class HeadlessRunSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    const std::filesystem::path root = TestSupport::UniqueTempFolder("orchard-run-end-save");
};
}  // namespace

// Ending a headless run by its time or its drop count is closing the window: the board is saved on the way
// out.
TEST_F(HeadlessRunSaveTest, ARunEndedByTimeOrDropsLeavesItsBoardSaved) {
    for (const char* end : {"--drops 12", "--seconds 20"}) {
        SCOPED_TRACE(end);
        std::filesystem::remove_all(root);
        ASSERT_EQ(RunGame(root, std::string("--autoplay --seed 5 ") + end), "");
        auto saved = SavedBoard(root);
        EXPECT_GE(saved.size(), 3u);
        for (const auto& f : saved) {
            EXPECT_GE(f.id, 0);
            EXPECT_LT(std::abs(f.curentTransform.x), 6.0f);
        }
    }
}

// A run that stays at home leaves the saved board as it was; the next game played takes it back with its
// score (the bot's stop may leave fruits moving, so the boards are compared from the first save on).
TEST_F(HeadlessRunSaveTest, TheNextRunComesBackWithTheBoardAndTheScore) {
    auto played =
        nlohmann::json::parse(RunGame(root, "--autoplay --seed 5 --drops 12 --report"), nullptr, false);
    ASSERT_TRUE(played.is_object());
    ASSERT_GT(played["score"].get<int>(), 0);
    auto before = SavedBoard(root);
    ASSERT_GE(before.size(), 3u);

    auto atHome = nlohmann::json::parse(RunGame(root, "--seconds 8 --report"), nullptr, false);
    ASSERT_TRUE(atHome.is_object());
    EXPECT_EQ(atHome["bestScore"], played["bestScore"]);
    auto after = SavedBoard(root);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& f : before) {
        bool found = std::any_of(after.begin(), after.end(), [&](const auto& a) {
            return a.id == f.id && Vector2::Distance({a.curentTransform.x, a.curentTransform.y},
                                                     {f.curentTransform.x, f.curentTransform.y}) < 0.02f;
        });
        EXPECT_TRUE(found) << f.id << " at " << f.curentTransform.x << ", " << f.curentTransform.y;
    }

    auto resumed =
        nlohmann::json::parse(RunGame(root, "--autoplay --seed 5 --drops 1 --report"), nullptr, false);
    ASSERT_TRUE(resumed.is_object());
    EXPECT_GE(resumed["score"].get<int>(), played["score"].get<int>());
    EXPECT_GE(SavedBoard(root).size(), before.size() - 1);
}

// A saved board that no crate holds is put aside, and a fresh game starts at once.
TEST_F(BoardSaveTest, ASavedBoardTheCrateCannotHoldStartsAFreshGame) {
    auto pile = [](size_t n, Vector2 at) {
        std::vector<Ombrix::SaveData::FruitData> fruits(n);
        for (auto& f : fruits) f.curentTransform = at;
        return fruits;
    };
    struct Case {
        const char* what;
        std::vector<Ombrix::SaveData::FruitData> saved;
        size_t restored;
    };
    const Case cases[] = {
        {"five thousand at one point", pile(5000, {0.0f, -5.0f}), 0},
        {"one beyond a wall", pile(1, {40.0f, -5.0f}), 0},
        {"one far below the floor", pile(1, {0.0f, -1e6f}), 0},
        {"one at no number", pile(1, {NAN, -5.0f}), 0},
        {"three in the crate", pile(3, {0.0f, -5.0f}), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
        board->fruits.fruitList.clear();
        data->SetSavedFruitList(c.saved);
        logs.clear();
        board->StartGame();
        int active = 0;
        for (size_t i = 0; i < fruits->childCount(); ++i)
            if (fruits->child(i)->activeInHierarchy() && fruits->child(i)->GetComponent<Fruit>() &&
                !fruits->child(i)->GetComponent<Fruit>()->isFruitCurentSpawnInTop)
                ++active;
        EXPECT_EQ(size_t(active), c.restored);
        bool warned = std::any_of(logs.begin(), logs.end(), [](const auto& l) {
            return l.text.find("does not fit") != std::string::npos;
        });
        EXPECT_EQ(warned, c.restored == 0);
    }
}

// A restored board is the player's board from its first frame: leaving again before every fruit has come
// to rest (one was still in the air when the board was saved) keeps all of them, and a restored fruit that
// merges on its first touch leaves the list.
TEST_F(BoardSaveTest, ARestoredBoardIsKeptWholeBeforeItsFruitsHaveLanded) {
    auto at = [](int kind, Vector2 p) {
        Ombrix::SaveData::FruitData f;
        f.id = kind;
        f.isSpawn = true;
        f.curentTransform = p;
        f.currentRotation = {0.0f, 0.0f, 0.0f, 1.0f};
        return f;
    };
    Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
    board->fruits.fruitList.clear();
    data->SetSavedFruitList({at(1, {-3.0f, -5.5f}), at(4, {2.0f, -5.0f}), at(2, {-4.5f, 3.5f})});
    board->StartGame();
    EXPECT_EQ(board->fruits.fruitList.size(), 3u);
    Engine::RunFor(Time::unscaledTime + 1.0f);  // the two below are down, the third still falls
    Engine::SendApplicationFocus(false);
    EXPECT_EQ(data->SavedFruitList().size(), 3u);

    Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
    board->fruits.fruitList.clear();
    data->SetSavedFruitList({at(3, {-1.0f, -5.3f}), at(3, {0.2f, -5.3f}), at(5, {3.5f, -5.0f})});
    board->StartGame();
    Engine::RunFor(Time::unscaledTime + 1.5f);
    ASSERT_EQ(FruitsOnBoard(3), 0);  // the pair merged
    for (auto& ref : board->fruits.fruitList) {
        Fruit* f = ref.Get();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->sceneObject()->activeInHierarchy()) << f->id;
    }
}
