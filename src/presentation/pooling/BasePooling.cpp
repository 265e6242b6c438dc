/*
 * Ties an object's active state to its place in the pool: deactivation passes it to PushToPooler,
 * and activation while it is marked idle passes it to OutThePooler. Both Disable forms only switch
 * the object off and leave the queueing to OnDisable.
 */
#include "presentation/pooling/BasePooling.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "presentation/pooling/PoolingManager.h"

namespace Ombrix::ObjectPool {

using Engine::Ref;
using Engine::Routine;

namespace {
Routine WaitDisable(Ref<BasePooling> self, float time) {
    co_await Engine::WaitForSeconds{time};
    // The object may be destroyed during the wait, so it is looked up again through the Ref.
    if (BasePooling* item = self.Get()) item->Disable();
}

bool PoolActive(const BasePooling* item) {
    return PoolingManager::IsInstanceValid() && !item->sceneObject()->IsDestroyed();
}
}  // namespace

void BasePooling::Init(const PoolArgs&) {}

void BasePooling::Disable() {
    sceneObject()->SetActive(false);
}

void BasePooling::Disable(float time) {
    StartRoutine(WaitDisable(Ref<BasePooling>(this), time));
}

void BasePooling::OnEnable() {
    // GetObject clears the mark before it activates a copy, so its own hand-outs skip this call.
    if (_isInPool && PoolActive(this)) PoolingManager::Instance()->OutThePooler(this);
}

void BasePooling::OnDisable() {
    if (PoolActive(this)) PoolingManager::Instance()->PushToPooler(this);
}

void BasePooling::ResetToParrent() {
    if (Engine::Transform* holder = parrentTrans.Get()) transform()->SetParent(holder, false);
}

void BasePooling::CheckEnum() {
    if (ePrefabPoolName(poolName) == poolNameString) return;
    if (auto named = ePrefabPoolFromName(poolNameString)) {
        poolName = *named;
    } else {
        Engine::Log::Warning("BasePooling: " + name() + " names the unknown kind '" + poolNameString + "'");
    }
}

}  // namespace Ombrix::ObjectPool
