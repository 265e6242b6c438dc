#pragma once

#include <cmath>

#include "TestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "frame/EventDispatcher.h"
#include "presentation/effects/BoardEffects.h"
#include "presentation/pooling/PoolingManager.h"

// A headless scene with the pool, serving the board's effects from the shipped pooling table.
class EffectsPoolTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ombrix::EventDispatcher::ClearAllListener();
        BoardEffects::RegisterPrefabs();
        pool = Ombrix::Engine::SceneObject::Create("PoolingManager")
                   ->AddComponent<Ombrix::ObjectPool::PoolingManager>();
    }
    void TearDown() override {
        Ombrix::Engine::PrefabRegistry::Clear();
        EngineTest::TearDown();
        Ombrix::EventDispatcher::ClearAllListener();
    }

    // The component T of a copy handed out at `at` with a uniform `scale`.
    template <class T>
    T* Take(Ombrix::ObjectPool::ePrefabPool kind, Ombrix::Engine::Vector2 at = {}, float scale = 1.0f) {
        Ombrix::ObjectPool::BasePooling* item =
            pool->GetObject(kind, nullptr, {at.x, at.y, 0.0f}, {scale, scale, scale});
        return item ? item->sceneObject()->GetComponent<T>() : nullptr;
    }
    // Frames of 1/60 s for `seconds` of game time.
    void Seconds(float seconds) { Frames(int(std::lround(seconds * 60.0f))); }

    Ombrix::ObjectPool::PoolingManager* pool = nullptr;
};
