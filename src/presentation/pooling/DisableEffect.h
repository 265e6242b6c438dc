#pragma once

#include "engine/core/Component.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::ObjectPool {

// On an effect that must vanish when the board is cleared: on DestroyAllFruit an active effect stops its
// tweens and goes back to the pool.
class DisableEffect : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyAllFruitEventRegisterListener(Engine::Component* sender, const EventPayload* payload);

    bool registered_ = false;
};

}  // namespace Ombrix::ObjectPool
