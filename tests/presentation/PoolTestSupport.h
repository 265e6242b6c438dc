/*
 * Shared base for the pooling tests: it builds small prefabs and pool assets in code, starts a
 * manager on them and reads its lists. Each prefab carries a Counted, so a test can see how often
 * a copy was handed out.
 */
#pragma once

#include <memory>
#include <string>

#include "TestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "frame/EventDispatcher.h"
#include "presentation/pooling/BasePooling.h"
#include "presentation/pooling/PoolingManager.h"

namespace PoolTest {

using namespace Ombrix::ObjectPool;
using namespace Ombrix::Engine;

// A pooled object that counts its hand-outs.
class Counted : public BasePooling {
public:
    void Init(const PoolArgs& args) override {
        ++inits;
        lastArgs = args.size();
    }
    int inits = 0;
    // Starts at 99 so that an Init with no arguments, which stores 0, differs from no Init at all.
    size_t lastArgs = 99;
};

// A template: a root with a Counted, turned by `rotation` degrees as built.
inline Prefab Template(const std::string& name, float rotation = 0.0f) {
    return Prefab{name, [rotation](SceneObject& o) {
                      o.AddComponent<Counted>();
                      o.transform()->SetLocalRotation(rotation);
                  }};
}

class PoolFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ombrix::EventDispatcher::ClearAllListener();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared after the base teardown, so a listener added during it does not reach the next
        // test.
        Ombrix::EventDispatcher::ClearAllListener();
    }

    PoolingManager* MakeManager(std::shared_ptr<const PoolAsset> asset = nullptr,
                                Vector3 at = Vector3::Zero()) {
        SceneObject* o = SceneObject::Create("PoolingManager");
        // Placed before the component is added, so the manager is already at `at` when it sets up.
        o->transform()->SetPosition(at);
        return o->AddComponent<PoolingManager>(std::move(asset));
    }
    static std::shared_ptr<PoolAsset> Asset(std::initializer_list<PoolAssetItem> items) {
        auto asset = std::make_shared<PoolAsset>();
        asset->poolAsset = items;
        return asset;
    }
    size_t Idle(PoolingManager* m, ePrefabPool kind, int variant = 0) {
        // The kind must be set up with this variant, as the index is not checked.
        return m->DisPoolers[kind][size_t(variant)].size();
    }
    size_t Made(PoolingManager* m, ePrefabPool kind) { return m->ListObj[kind].size(); }
};

}  // namespace PoolTest
