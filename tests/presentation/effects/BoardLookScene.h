/*
 * Puts a complete board on screen in a rendering test engine, so that tests can spawn effects on
 * it, save pictures and read pixels back. SetUp fills process-wide state (listeners, sorting
 * layers, prefabs) and TearDown empties it again. A test calls BuildBoard first, because that
 * creates the camera, the pool and the warning line which the other helpers reach through raw
 * pointers. It then runs frames, and Shot and Pixel work on what those frames drew.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/EventDispatcher.h"
#include "presentation/boardart/AimLineArt.h"
#include "presentation/boardart/BackgroundArt.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/CloudArt.h"
#include "presentation/boardart/ContainerArt.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/boardart/WarningLineArt.h"
#include "presentation/effects/BoardEffects.h"
#include "presentation/pooling/PoolingManager.h"

// A drawn board as the game lays it out: a camera of orthographic size 9.6, a container 11 units wide on
// a floor at y = -6.3, a pile of stand-in fruits, the cloud, the aim line and the warning line, and the
// pool with the board's effects. Set ORCHARD_SHOTS_DIR to keep the pictures.
class BoardLookScene : public TestSupport::EngineTest {
protected:
    // The pile and the container are placed relative to this height, while the cloud and the
    // warning line sit at fixed heights, so moving the floor changes the gaps between them.
    static constexpr float kFloorY = -6.3f;
    static constexpr float kInnerWidth = 11.0f;
    static constexpr float kWallHeight = 12.4f;

    // Set in the constructor because GoogleTest calls SetUp only afterwards, so the flag already
    // holds when EngineTest::SetUp runs.
    BoardLookScene() { renderFrames = true; }

    void SetUp() override {
        EngineTest::SetUp();
        // Listeners are static and outlive a test, so they are cleared both before and after each
        // one.
        Ombrix::EventDispatcher::ClearAllListener();
        BoardSortingLayers::Apply();
        BoardEffects::RegisterPrefabs();
    }
    void TearDown() override {
        // The render system is shared by the whole process; without this the board's layers would
        // still be in place for the next fixture.
        Ombrix::Engine::RenderSystem::Get().SetSortingLayers({"Default"});
        Ombrix::Engine::PrefabRegistry::Clear();
        EngineTest::TearDown();
        Ombrix::EventDispatcher::ClearAllListener();
    }

    // Must run before Pixel or anything else that uses the camera member; BuildBoard calls it
    // first.
    void MakeCamera(float orthographicSize = 9.6f) {
        auto* camObject = Ombrix::Engine::SceneObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camera = camObject->AddComponent<Ombrix::Engine::Camera>();
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = Ombrix::Engine::Color::FromHex(0xDDF4FB);
    }

    void BuildBoard(float orthographicSize = 9.6f) {
        using namespace Ombrix::Engine;
        MakeCamera(orthographicSize);
        // Read after the camera has its size, so the background is built to the view this test
        // really uses, 9.6 or wider.
        Vector2 view{camera->worldWidth(), camera->worldHeight()};

        BackgroundArt::Build(nullptr, view);
        ContainerArt::Parts container = ContainerArt::Build(nullptr, kInnerWidth, 0.8f, kWallHeight);
        container.root->transform()->SetPosition({0.0f, kFloorY, 0.0f});

        // A resting pile, kinds and radii as the catalogue has them.
        Fruit(6, {-4.1f, kFloorY + 1.38f});
        // In the bottom row the height above the floor equals the radius, so each fruit just
        // touches it: kind 5 has radius 1.2 and sits at kFloorY + 1.2. A changed radius in Fruit
        // needs the same change here.
        Fruit(5, {-1.45f, kFloorY + 1.2f});
        Fruit(7, {1.55f, kFloorY + 1.58f});
        Fruit(4, {4.45f, kFloorY + 1.02f});
        Fruit(3, {-2.9f, kFloorY + 3.25f});
        Fruit(2, {-0.2f, kFloorY + 2.95f});
        Fruit(1, {4.3f, kFloorY + 2.6f});
        Fruit(0, {3.25f, kFloorY + 3.5f});
        Fruit(4, {0.6f, kFloorY + 5.0f});

        // r is the radius of kind 1, the fruit held under the cloud, and has to match the table in
        // Fruit. The held fruit's centre is at 7.9 - 0.56 - 0.1 = 7.24 and its bottom at 6.68; the
        // aim line is placed at 7.9 - 1.12 - 0.25 = 6.53, just below it.
        const float cloudY = 7.9f, aimX = -1.3f, r = 0.56f;
        SceneObject* cloud = CloudArt::Build(nullptr, 3.0f);
        cloud->transform()->SetPosition({aimX + r, cloudY, 0.0f});
        Fruit(1, {aimX, cloudY - r - 0.1f});
        SceneObject* line = AimLineArt::Build(nullptr, cloudY - r - kFloorY);
        line->transform()->SetPosition({aimX, cloudY - 2.0f * r - 0.25f, 0.0f});
        warning = WarningLineArt::Build(nullptr, kInnerWidth);
        // At 4.3 the line is 10.6 above the floor, under the wall height of 12.4. It is kept in a
        // member because tests that want it visible switch it on themselves.
        warning->transform()->SetPosition({0.0f, 4.3f, 0.0f});

        pool = SceneObject::Create("PoolingManager")->AddComponent<Ombrix::ObjectPool::PoolingManager>();
    }

    // A stand-in fruit: a round body with a rim, a shine and a leaf.
    ShapeArt* Fruit(int kind, Ombrix::Engine::Vector2 at) {
        using Ombrix::Engine::Color;
        static const float radii[] = {0.42f, 0.56f, 0.72f, 0.86f, 1.02f, 1.2f,
                                      1.38f, 1.58f, 1.82f, 2.1f,  2.45f};
        static const unsigned colors[] = {0x4A5FD0, 0xE5394B, 0x8E4FC9, 0xFFB02E, 0xFF7A2E, 0xF25C54,
                                          0xF7D046, 0xF49AC2, 0xF2E07A, 0xB8E04A, 0x4CAF50};
        // kind indexes both tables without a check, so it must be 0 to 10, and the two tables must
        // keep the same length.
        float r = radii[kind];
        Color body = Color::FromHex(colors[kind]);
        auto* o = Ombrix::Engine::SceneObject::Create("Fruit" + std::to_string(kind));
        o->transform()->SetPosition({at.x, at.y, 0.0f});
        auto* art = o->AddComponent<ShapeArt>();
        art->sortingLayer = BoardSortingLayers::kFruit;
        // All parts are fractions of r, so one drawing serves every kind. The leaf is added before
        // the body it overlaps, and the shine and the two dark dots after it.
        art->Ellipse({r * 0.05f, r * 0.92f}, {r * 0.28f, r * 0.14f}, Color::FromHex(0x4CA33A), 25.0f);
        art->CircleOutlined({}, r, body, r * 0.08f, Color::Lerp(body, Color::Black(), 0.35f));
        art->Ellipse({-r * 0.38f, r * 0.4f}, {r * 0.22f, r * 0.13f}, Color::White().WithAlpha(0.55f), 40.0f);
        art->Circle({-r * 0.28f, -r * 0.05f}, r * 0.08f, Color::FromHex(0x3A2418));
        art->Circle({r * 0.28f, -r * 0.05f}, r * 0.08f, Color::FromHex(0x3A2418));
        return art;
    }

    // Dereferences pool, so BuildBoard has to come first. The result is passed on as the pool
    // gives it.
    Ombrix::ObjectPool::BasePooling* Spawn(Ombrix::ObjectPool::ePrefabPool kind, Ombrix::Engine::Vector2 at,
                                           float scale = 1.0f) {
        return pool->GetObject(kind, nullptr, {at.x, at.y, 0.0f}, {scale, scale, scale});
    }

    // Saves the last frame when ORCHARD_SHOTS_DIR names a folder.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("ORCHARD_SHOTS_DIR");
        // An unset and an empty variable both mean no pictures, and the test goes on. Once a
        // folder is named, a failed save fails the test.
        if (!dir || !*dir) return;
        EXPECT_TRUE(
            Ombrix::Engine::RenderSystem::Get().SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    }

    int Errors() const {
        int n = 0;
        // The comparison gives a bool that adds 1 for an error and 0 otherwise; warnings are not
        // counted.
        for (const auto& line : logs) n += line.level == Ombrix::Engine::LogLevel::Error;
        return n;
    }

    Ombrix::Engine::Color32 Pixel(Ombrix::Engine::Vector2 world) {
        // The screen point is cut to whole pixels, and it is not checked against the screen's
        // edges, so world has to lie inside the view.
        Ombrix::Engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return Ombrix::Engine::RenderSystem::Get().ReadScreenPixels().GetPixel(int(s.x), int(s.y));
    }

    // Null until BuildBoard has run. The objects belong to the scene, so nothing here deletes
    // them.
    Ombrix::Engine::Camera* camera = nullptr;
    Ombrix::Engine::SpriteRenderer* warning = nullptr;
    Ombrix::ObjectPool::PoolingManager* pool = nullptr;
};
