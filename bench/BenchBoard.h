#pragma once

// The game scene with a board of resting fruits, for the frame and drawing benchmarks. The scene is the one
// the game plays (GameScene), in a temporary data folder; fruits come from the pool as a merge hands them
// out, dropped in waves and left to settle.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BoardLayout.h"
#include "app/GameScene.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "presentation/pooling/PoolingManager.h"
#include "services/ads/API.h"
#include "ui/home/HomeMenu.h"

namespace BenchBoard {

struct Placed {
    Fruit* fruit;
    int kind;
};

struct Board {
    std::vector<Placed> fruits;
    std::filesystem::path folder;
    bool lost = false;
};

inline std::filesystem::path TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench: no temporary folder\n");
        std::exit(1);
    }
    return pattern;
}

// Starts the engine on the game scene: headless, drawing into the off-screen surface when `render`. The
// home screen is up, its loading sequence over.
inline void StartHome(Board& board, bool render) {
    using namespace Ombrix::Engine;
    board.folder = TemporaryFolder();
    DataFolder::SetPath(board.folder.string());
    setenv("ORCHARD_DEVICE_ID", "bench", 1);
    Log::SetQuietInfo(true);
    // As the desktop binary runs: no ad service, its ads are placeholders.
    API::developmentHost = true;
    EngineOptions options;
    options.headless = true;
    options.render = render;
    options.drawEveryFrame = false;
    options.seed = 7;
    options.contentDir = ORCHARD_CONTENT_DIR;
    if (!Engine::Init(options)) {
        std::fprintf(stderr, "bench: the engine did not start\n");
        std::exit(1);
    }
    GameScene::Register();
    if (!SceneManager::LoadScene(GameScene::kSceneName)) {
        std::fprintf(stderr, "bench: the game scene did not load\n");
        std::exit(1);
    }
    Engine::RunFrames(600);
}

// The game scene with play pressed on the home screen (the lesson seen).
inline void StartGame(Board& board, bool render) {
    using namespace Ombrix::Engine;
    StartHome(board, render);
    if (GameData::IsInstanceValid()) GameData::Instance()->SetShowTutorial(true);
    if (HomeMenu::IsInstanceValid()) HomeMenu::Instance()->PlayClick(true);
    Engine::RunFrames(10);
}

// The kind of the i-th fruit of a board of `count`: small kinds, mixed, so that the pile stays below the
// dead line (120 fruits of the two smallest kinds fill the container up to it).
inline int KindFor(int i, int count) {
    static const int kMixed[] = {0, 1, 2, 0, 3, 1, 0, 2, 1, 0};
    static const int kSmall[] = {0, 1, 0, 1, 0, 0, 1, 0, 0, 0};
    return count <= 60 ? kMixed[i % 10] : kSmall[i % 10];
}

// A released fruit of `kind` at a world point, handed out by the pool as a merge does.
inline Fruit* Drop(int kind, Ombrix::Engine::Vector2 at) {
    Fruit* fruit = LevelController::Instance()->TakeFruit(
        FruitCatalog().listInfoFruit[size_t(kind)].typePrefab, {at.x, at.y, 0.0f});
    fruit->SetStart();
    fruit->SetStatic(false);
    fruit->SetEmotion(Fruit::TypeEmotion::Idle);  // the look a merged fruit starts with, held once played
    // Marked as merging already, as the second fruit of a merge is: same kinds that come to touch in the
    // pile stay apart, so the board keeps its count. Everything else about contacts runs as in play.
    fruit->isContact = true;
    return fruit;
}

// Drops `count` fruits in rows just under the dead line and lets them come to rest. With `awake`, bodies may
// not sleep (a pile in play is shaken by every drop; a sleeping one costs Box2D next to nothing).
inline void Fill(Board& board, int count, bool awake) {
    using L = BoardLayout;
    using Ombrix::Engine::Engine;
    Ombrix::Engine::PhysicsWorld::Get().settings.allowSleep = !awake;
    const float gap = 0.1f;
    int placed = 0;
    while (placed < count) {
        // One row across the container, as wide as the kinds in it allow.
        float x = -L::kInnerHalfWidth;
        while (placed < count) {
            int kind = KindFor(placed, count);
            float r = FruitCatalog().listInfoFruit[size_t(kind)].body.radius;
            if (x + 2 * r > L::kInnerHalfWidth) break;
            float jitter = 0.05f * float(placed % 3);  // no perfect towers
            board.fruits.push_back({Drop(kind, {x + r + jitter, L::kDeadY - 1.3f}), kind});
            x += 2 * r + gap;
            ++placed;
        }
        Engine::RunFrames(45);
    }
    Engine::RunFrames(600);  // ten seconds to rest
    board.lost = GameWatermelonManager::Instance()->IsGamePlayStatus(GameManager::GamePlayState::lose);
}

inline int ActiveFruits(const Board& board) {
    int n = 0;
    for (const Placed& p : board.fruits) n += p.fruit->sceneObject()->activeInHierarchy() ? 1 : 0;
    return n;
}

// Highest top of a fruit, world units.
inline float PileTop(const Board& board) {
    float top = -1e9f;
    for (const Placed& p : board.fruits)
        top = std::max(top, p.fruit->transform()->position().y + p.fruit->radiusFruit);
    return top;
}

inline void StopGame(Board& board) {
    Ombrix::Engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(board.folder, ec);
    board = Board{};
}

}  // namespace BenchBoard
