#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "presentation/pooling/ePrefabPool.h"

namespace Ombrix::ObjectPool {

// Hand-out arguments, loosely typed.
using PoolArgs = std::vector<std::any>;

// Carried by every pooled object. Deactivating the object, for whatever reason, returns it to its queue;
// activating an idle copy from outside takes it out again.
class BasePooling : public Engine::Component {
public:
    ePrefabPool poolName = ePrefabPool::None;
    // The kind's enumeration name, written with poolName; wins when the two disagree.
    std::string poolNameString = "None";
    int32_t index = 0;
    // The kind's holder, to which ResetToParrent re-attaches the object.
    Engine::Ref<Engine::Transform> parrentTrans;

    bool IsInPool() const { return _isInPool; }
    void SetIsInPool(bool value) { _isInPool = value; }
    void SetParrentTrans(Engine::Transform* trans) { parrentTrans = Engine::Ref<Engine::Transform>(trans); }

    // Called at every hand-out (with no arguments from the manager). Does nothing here.
    virtual void Init(const PoolArgs& args);
    // Deactivates the object, which returns it to its queue. (A subclass overriding one Disable brings the
    // other in with `using BasePooling::Disable;`.)
    virtual void Disable();
    // Deactivates it after `time` seconds of game time (the routine "WaitDisable").
    virtual void Disable(float time);
    // The activation and deactivation handlers; they act only while the pool manager and this object live.
    void OnEnable() override;
    void OnDisable() override;

    // Back under the holder, keeping the local placement.
    void ResetToParrent();
    // poolName := the value named poolNameString, when the two disagree.
    void CheckEnum();

private:
    bool _isInPool = false;
};

}  // namespace Ombrix::ObjectPool
