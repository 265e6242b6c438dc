#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

// Particle systems simulate in world units and ignore their object's scale. This follows the effect's
// world scale (x) instead: sizes, speeds, emission radius and gravity of every system under the object
// grow with it, so the board can scale a burst per fruit kind. Add it before the systems so that it
// runs first in each frame.
class ScaledParticles : public Ombrix::Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The scale the systems were last set to.
    float appliedScale() const { return applied_; }

private:
    struct Base {
        Ombrix::Engine::Ref<Ombrix::Engine::ParticleSystem> system;
        Ombrix::Engine::FloatRange size;
        Ombrix::Engine::FloatRange speed;
        float emitRadius = 0.0f;
        Ombrix::Engine::Vector2 gravity;
    };
    void Apply(float scale);

    std::vector<Base> bases_;
    float applied_ = 1.0f;
};
