/*
 * Listens for DestroyAllFruit from Awake until OnDestroy, and so also while the effect is idle. An
 * active effect is switched off through its VfxPooling, whose OnDisable then queues it.
 */
#include "presentation/pooling/DisableEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/pooling/VfxPooling.h"

namespace Ombrix::ObjectPool {

void DisableEffect::Awake() {
    EventDispatcherExtension::RegisterListener(this, EventID::DestroyAllFruit,
                                               &DisableEffect::DestroyAllFruitEventRegisterListener);
    registered_ = true;
}

void DisableEffect::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::DestroyAllFruit,
                                             &DisableEffect::DestroyAllFruitEventRegisterListener);
}

void DisableEffect::DestroyAllFruitEventRegisterListener(Engine::Component*, const EventPayload*) {
    // Idle copies hear the event too and have nothing to stop.
    if (!sceneObject()->activeInHierarchy()) return;
    // Tweens go first, so none keeps moving an object that is back in the pool.
    Engine::Tweens::Kill(transform(), false);
    if (VfxPooling* vfx = sceneObject()->GetComponent<VfxPooling>()) vfx->Disable();
}

}  // namespace Ombrix::ObjectPool
