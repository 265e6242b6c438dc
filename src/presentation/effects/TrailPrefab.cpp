/*
 * Assembles the trail as a pooled effect: a looping glow system on the root, a looping spark
 * child, extra emission along the path, and removal when the board is cleared. VfxPooling gets the
 * glow as the system it plays and stops, and the sparks in its list for recolouring.
 */
#include "presentation/effects/TrailPrefab.h"

#include "engine/core/SceneObject.h"
#include "presentation/effects/ParticleRecipe.h"
#include "presentation/effects/ScaledParticles.h"
#include "presentation/effects/TrailSpacing.h"
#include "presentation/pooling/DisableEffect.h"
#include "presentation/pooling/VfxPooling.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Curve;
using Ombrix::Engine::ParticleShape;
using Ombrix::Engine::ParticleSystem;
using Ombrix::Engine::SceneObject;

namespace {
constexpr int kTrailOrder = 50;

// Turns a one-shot recipe into a steady stream. Call it after the recipe, since it overwrites the
// loop, duration and rate.
void Streaming(ParticleSystem& p, float rate) {
    p.loop = true;
    p.duration = 1.0f;
    p.rateOverTime = rate;
}
}  // namespace

void TrailPrefab::Build(SceneObject& root) {
    auto* vfx = root.AddComponent<Ombrix::ObjectPool::VfxPooling>();
    root.AddComponent<ScaledParticles>();

    ParticleSystem* glow = ParticleRecipe::OneShot(root, kTrailOrder, ParticleShape::Circle);
    Streaming(*glow, 75.0f);
    ParticleRecipe::Burst(*glow, 4, 4);
    glow->emitRadius = 0.06f;
    glow->startSpeed = {0.0f, 0.3f};
    glow->startSize = {0.5f, 0.68f};
    glow->startLifetime = {0.28f, 0.42f};
    glow->colorOverLifetime = ParticleRecipe::FadeOut(0.2f);
    glow->sizeOverLifetime = Curve{{0.0f, 1.0f}, {1.0f, 0.15f}};
    // The stream alone keeps at most about 75 * 0.42 = 32 dots alive; the rest leaves room for the
    // burst and the extra dots from TrailSpacing.
    glow->maxParticles = 120;
    vfx->SetParticleSystem(glow);

    ParticleSystem* sparks =
        ParticleRecipe::OneShotChild(root, "Sparks", kTrailOrder + 1, ParticleShape::Star);
    Streaming(*sparks, 30.0f);
    sparks->emitRadius = 0.2f;
    sparks->startSpeed = {0.4f, 1.3f};
    sparks->drag = 1.5f;
    sparks->startSize = {0.18f, 0.32f};
    sparks->startRotation = {0.0f, 72.0f};
    sparks->angularVelocity = {-260.0f, 260.0f};
    sparks->startLifetime = {0.35f, 0.6f};
    sparks->startColor = Color::White();
    sparks->colorOverLifetime = ParticleRecipe::FadeOut(0.5f);
    sparks->sizeOverLifetime = Curve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    sparks->maxParticles = 60;
    vfx->Childs().push_back(sparks);

    auto* spacing = root.AddComponent<TrailSpacing>();
    spacing->spacing = 0.12f;
    // Extra glow dots lie 0.12 units apart, extra sparks 4 * 0.12 = 0.48.
    spacing->targets = {{glow, 1}, {sparks, 4}};

    root.AddComponent<Ombrix::ObjectPool::DisableEffect>();
}
