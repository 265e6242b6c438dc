/*
 * Builds a playable board for the gameplay tests and takes it down again. Setup goes from the
 * outside in: a fresh data folder and clean static state first, then player data and tuning, then
 * templates and the pool, and last the floor, board and game flow, which are linked and given two
 * frames. Tests then drop fruits through the board, advance time and count what is active. Static
 * state outlives the scene objects, so it is cleared on both sides of a test.
 */
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/GameLinks.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "frame/EventDispatcher.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/fruit/FruitNames.h"
#include "gameplay/fruit/FruitPrefabs.h"
#include "presentation/anim/MixSkinManager.h"
#include "presentation/pooling/BasePooling.h"
#include "presentation/pooling/PoolingManager.h"

// The smallest board that plays: player data in a fresh folder, tuning defaults, the pool with the fruit
// templates, a floor, the board and the game flow, playing, linked to the screens as the game links them.
class BoardFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = TestSupport::UniqueTempFolder("orchard-board");
        // Leftovers of an earlier run would otherwise be read as this player's saved game.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The folder and the device id must be set before GameData is created below, because
        // player data is read from disk when that component starts up.
        Ombrix::Engine::DataFolder::SetPath(folder.string());
        setenv("ORCHARD_DEVICE_ID", "board-test", 1);
        RemoteTuning::ResetToStart();
        Ombrix::EventDispatcher::ClearAllListener();

        using namespace Ombrix::Engine;
        data = SceneObject::Create("GameData")->AddComponent<GameData>();
        tuning = SceneObject::Create("Tuning")->AddComponent<RemoteTuning>();
        SceneObject::Create("MixSkinManager")->AddComponent<MixSkinManager>();
        // Templates are registered before the pool is created, so they are there whenever it needs
        // one.
        FruitPrefabs::Register(FruitCatalog());
        // Stand-ins for the effect templates, so the pool hands them out and tests can count them.
        for (const char* kind : {"VfxMerge", "VfxMergeNormal", "NiceVfx", "GoodVfx", "GreatVfx",
                                 "FantasticVfx", "TextComboFx", "CoinEffect"})
            PrefabRegistry::Register(
                std::string("Pool/") + kind,
                Prefab{kind, [](SceneObject& o) { o.AddComponent<Ombrix::ObjectPool::BasePooling>(); }});
        pool = SceneObject::Create("Pool")->AddComponent<Ombrix::ObjectPool::PoolingManager>();

        SceneObject* floor = SceneObject::Create("Floor");
        floor->tag = TagName::Ground;
        floor->layer = BoardLayers::Ground;
        floor->transform()->SetPosition({0.0f, -6.55f, 0.0f});
        // At 20 units wide the floor reaches well past both walls, which stand at -5.5 and 5.5.
        floor->AddComponent<BoxCollider2D>()->SetSize({20.0f, 0.5f});

        fruits = SceneObject::Create("Fruits");
        board = SceneObject::Create("Board")->AddComponent<LevelController>();
        board->parentOfListFruit = Ref<Transform>(fruits->transform());
        board->minX = -5.5f;
        board->maxX = 5.5f;
        board->deadY = 4.2f;
        flow = SceneObject::Create("Flow")->AddComponent<GameWatermelonManager>();
        flow->gameplayStatus = GameManager::GamePlayState::playing;
        flow->playOnStart = true;
        // Connects the board and flow to the screens, so both have to exist by now.
        GameLinks::Connect();
        Frames(2);
    }

    void TearDown() override {
        // The links are static and would otherwise carry over into the next test.
        LevelController::Hud() = {};
        GameWatermelonManager::Screens() = {};
        // A test may set this hook and stop on a failed ASSERT before removing it.
        Ombrix::Engine::Input::SetPointerOverUiHook(nullptr);
        EngineTest::TearDown();
        Ombrix::EventDispatcher::ClearAllListener();
        RemoteTuning::ResetToStart();
        // Comes after the base teardown, so files written up to that point go too.
        std::filesystem::remove_all(folder);
    }

    // A released fruit of `kind` at a world point, already in play.
    Fruit* Drop(int kind, Ombrix::Engine::Vector2 at) {
        // `kind` is used as an index without a check: it must be at least 0 and below the size of
        // listInfoFruit.
        Fruit* fruit =
            board->TakeFruit(FruitCatalog().listInfoFruit[size_t(kind)].typePrefab, {at.x, at.y, 0.0f});
        fruit->SetStart();
        fruit->SetStatic(false);
        return fruit;
    }

    // Skips refs whose object is gone and copies lying inactive in the pool, so the result is the
    // number in use right now.
    int ActiveCopies(Ombrix::ObjectPool::ePrefabPool kind) {
        int n = 0;
        for (auto& ref : pool->ListObj[kind])
            if (auto* p = ref.Get(); p && p->sceneObject()->activeInHierarchy()) ++n;
        return n;
    }

    // Walks the children of "Fruits" and not the board's own fruitList, so a fruit counts even
    // before the board has listed it. Inactive fruits are left out.
    int FruitsOnBoard(int kind) {
        int n = 0;
        for (size_t i = 0; i < fruits->childCount(); ++i) {
            Fruit* f = fruits->child(i)->GetComponent<Fruit>();
            if (f && f->sceneObject()->activeInHierarchy() && f->id == kind) ++n;
        }
        return n;
    }

    std::filesystem::path folder;
    // These pointers do not own anything; the scene objects do. A test that destroys and recreates
    // a component, as a simulated restart does with GameData, must store the new pointer here.
    GameData* data = nullptr;
    RemoteTuning* tuning = nullptr;
    Ombrix::ObjectPool::PoolingManager* pool = nullptr;
    Ombrix::Engine::SceneObject* fruits = nullptr;
    LevelController* board = nullptr;
    GameWatermelonManager* flow = nullptr;
};
