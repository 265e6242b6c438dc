/*
 * Adds particle playback to the pooling handlers: each runs the base bookkeeping first, then plays
 * or stops the main system with its children.
 */
#include "presentation/pooling/VfxPooling.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::ObjectPool {

void VfxPooling::OnEnable() {
    BasePooling::OnEnable();
    if (Engine::ParticleSystem* system = _particleSystem.Get()) system->Play(true);
}

void VfxPooling::OnDisable() {
    BasePooling::OnDisable();
    if (Engine::ParticleSystem* system = _particleSystem.Get()) system->Stop(true);
    sceneObject()->SetActive(false);
}

}  // namespace Ombrix::ObjectPool
