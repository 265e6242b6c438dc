#pragma once

#include "TestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "presentation/anim/SkeletonAnimationController.h"

// A scene with skeletons from the shipped content: a lemon (fruit_3: idle 3 s, happy 0.9 s, drop 0.6 s,
// skins S0..S5), the plate (an event "hit" at 0.25 s into "animation").
class SkeletonControllerFixture : public TestSupport::EngineTest {
protected:
    static constexpr const char* kLemon = "skeletons/fruit_3.json";

    // A fruit whose renderer is built now, with its controller.
    SkeletonAnimationController* Fruit(const char* path = kLemon) {
        auto* o = Ombrix::Engine::SceneObject::Create("fruit");
        o->AddComponent<Ombrix::Engine::SkeletonAnimation>(path);
        return o->AddComponent<SkeletonAnimationController>();
    }

    // A fruit whose renderer gets its data path after waking, so it has no state until its first frame
    // (as when a prefab sets it up).
    SkeletonAnimationController* LateFruit(const char* path = kLemon) {
        auto* o = Ombrix::Engine::SceneObject::Create("late fruit");
        auto* r = o->AddComponent<Ombrix::Engine::SkeletonAnimation>();
        r->dataPath = path;
        return o->AddComponent<SkeletonAnimationController>();
    }

    static Ombrix::Engine::SkeletonAnimation* RendererOf(SkeletonAnimationController* c) {
        return c->skeletonRenderer.Get();
    }
    static Ombrix::Engine::TrackEntry* Current(SkeletonAnimationController* c, int track = 0) {
        auto* r = c->skeletonRenderer.Get();
        return r && r->valid() ? r->state()->GetCurrent(track) : nullptr;
    }
};
