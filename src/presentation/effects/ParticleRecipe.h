#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace Ombrix::Engine {
class SceneObject;
}

// Shorthands for setting up the effects' particle systems.
class ParticleRecipe {
public:
    // A one-shot system on `object` (no loop, played by its pooled effect, not on its own), drawn on the
    // effects layer at `order`.
    static Ombrix::Engine::ParticleSystem* OneShot(Ombrix::Engine::SceneObject& object, int order,
                                                   Ombrix::Engine::ParticleShape shape);
    // A one-shot system on a new child of `parent`.
    static Ombrix::Engine::ParticleSystem* OneShotChild(Ombrix::Engine::SceneObject& parent,
                                                        const std::string& name, int order,
                                                        Ombrix::Engine::ParticleShape shape);
    // One burst of min..max particles at `time`.
    static void Burst(Ombrix::Engine::ParticleSystem& system, int minCount, int maxCount, float time = 0.0f);
    // Full colour at birth, holding until `hold` of the life, then fading to nothing.
    static Ombrix::Engine::Gradient FadeOut(float hold = 0.6f);
};
