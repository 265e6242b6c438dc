/*
 * Keeps particle systems in step with the object's world scale by recomputing their values from
 * those recorded in Awake.
 */
#include "presentation/effects/ScaledParticles.h"

#include <cmath>

#include "engine/core/SceneObject.h"

using Ombrix::Engine::FloatRange;
using Ombrix::Engine::ParticleSystem;

void ScaledParticles::Awake() {
    bases_.clear();
    for (ParticleSystem* p : sceneObject()->GetComponentsInChildren<ParticleSystem>(true))
        bases_.push_back({p, p->startSize, p->startSpeed, p->emitRadius, p->gravity});
    applied_ = 1.0f;
}

void ScaledParticles::OnEnable() {
    Apply(transform()->lossyScale().x);
}

void ScaledParticles::Update() {
    Apply(transform()->lossyScale().x);
}

void ScaledParticles::Apply(float scale) {
    // A mirrored object has a negative scale, which must not turn sizes negative.
    scale = std::fabs(scale);
    if (scale == applied_) return;
    applied_ = scale;
    for (const Base& b : bases_) {
        ParticleSystem* p = b.system.Get();
        if (!p) continue;
        // Working from the recorded base keeps changes from compounding: scale 2 followed by 3
        // gives three times the base, not six.
        p->startSize = FloatRange{b.size.min * scale, b.size.max * scale};
        p->startSpeed = FloatRange{b.speed.min * scale, b.speed.max * scale};
        p->emitRadius = b.emitRadius * scale;
        p->gravity = b.gravity * scale;
    }
}
