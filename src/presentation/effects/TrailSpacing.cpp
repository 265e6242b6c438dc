/*
 * Measures each frame's movement in the XY plane and emits at even steps along it, carrying the
 * unused distance into the next frame. Activation clears the last position, so a reused object
 * draws no line from where it was before.
 */
#include "presentation/effects/TrailSpacing.h"

#include "engine/core/SceneObject.h"

using Ombrix::Engine::Vector3;

void TrailSpacing::OnEnable() {
    hasLast_ = false;
    carry_ = 0.0f;
    step_ = 0;
}

void TrailSpacing::LateUpdate() {
    Ombrix::Engine::Transform* t = transform();
    const Vector3 now = t->position();
    if (!hasLast_ || spacing <= 0.0f) {
        hasLast_ = true;
        last_ = now;
        return;
    }
    const Vector3 from = last_;
    last_ = now;
    const float distance = (now.XY() - from.XY()).Length();
    if (distance <= 0.0f) return;
    carry_ += distance;
    // Points spaced evenly back from where the trail is now; the system has already emitted there.
    int steps = int(carry_ / spacing);
    carry_ -= float(steps) * spacing;
    if (steps == 0) return;
    for (int i = steps; i >= 1; --i) {
        // Moving from 0 to 0.30 with no carry gives 2 steps and a carry of 0.06: along is 0.6,
        // then 0.2, so points fall at 0.12 and 0.24.
        float along = (carry_ + float(i - 1) * spacing) / distance;
        if (along > 1.0f) continue;
        t->SetPosition(now + (from - now) * along);
        ++step_;
        for (const Target& target : targets) {
            Ombrix::Engine::ParticleSystem* p = target.system.Get();
            if (p && p->isPlaying() && step_ % std::max(target.everyNth, 1) == 0) p->Emit(1);
        }
    }
    t->SetPosition(now);
}
