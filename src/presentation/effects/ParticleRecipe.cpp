/*
 * Gives effect particle systems a common one-shot setup, to which callers then add bursts and
 * their own looks.
 */
#include "presentation/effects/ParticleRecipe.h"

#include "engine/core/SceneObject.h"
#include "presentation/boardart/BoardSortingLayers.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::ParticleShape;
using Ombrix::Engine::ParticleSystem;
using Ombrix::Engine::SceneObject;

ParticleSystem* ParticleRecipe::OneShot(SceneObject& object, int order, ParticleShape shape) {
    auto* p = object.AddComponent<ParticleSystem>();
    p->sortingLayer = BoardSortingLayers::kEffects;
    p->orderInLayer = order;
    p->particleShape = shape;
    p->loop = false;
    p->duration = 1.0f;
    p->playOnAwake = false;
    // Without bursts and with a zero rate the system emits nothing until Burst is called; each
    // call adds one more burst.
    p->bursts.clear();
    p->rateOverTime = 0.0f;
    return p;
}

ParticleSystem* ParticleRecipe::OneShotChild(SceneObject& parent, const std::string& name, int order,
                                             ParticleShape shape) {
    SceneObject* child = SceneObject::Create(name, parent.transform());
    return OneShot(*child, order, shape);
}

void ParticleRecipe::Burst(ParticleSystem& system, int minCount, int maxCount, float time) {
    system.bursts.push_back({time, minCount, maxCount});
}

Ombrix::Engine::Gradient ParticleRecipe::FadeOut(float hold) {
    // White leaves the particle's own colour unchanged, so just alpha varies. Keep hold below 1 so
    // the keys stay in order; 0.75 on a 1.2 s life starts the fade at 0.9 s.
    return {{0.0f, Color::White()}, {hold, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
}
