#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/pooling/BasePooling.h"

namespace Ombrix::ObjectPool {

// A pooled particle effect: plays when handed out; when deactivated through an ancestor it switches its
// own object off too, so it stays idle when the ancestor comes back.
class VfxPooling : public BasePooling {
public:
    Engine::ParticleSystem* ParticleSystem() const { return _particleSystem.Get(); }
    void SetParticleSystem(Engine::ParticleSystem* system) {
        _particleSystem = Engine::Ref<Engine::ParticleSystem>(system);
    }
    // Child systems, for recolouring.
    std::vector<Engine::ParticleSystem*>& Childs() { return _childs; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::ParticleSystem> _particleSystem;
    std::vector<Engine::ParticleSystem*> _childs;
};

}  // namespace Ombrix::ObjectPool
