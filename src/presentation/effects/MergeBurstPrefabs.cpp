/*
 * Assembles the two merge bursts out of one main particle system on the root and further layers on
 * child objects. Setup adds the pooling parts and makes the main system through the callback it is
 * given. The other particle systems are then added to the pooled effect's child list, since
 * ParticleRecipe creates them with automatic play switched off. The ring stays out of that list
 * because it is a RingPulse, which restarts itself on activation.
 */
#include "presentation/effects/MergeBurstPrefabs.h"

#include "engine/core/SceneObject.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/effects/ParticleRecipe.h"
#include "presentation/effects/RingPulse.h"
#include "presentation/effects/ScaledParticles.h"
#include "presentation/pooling/DisableEffect.h"
#include "presentation/pooling/VfxPooling.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Curve;
using Ombrix::Engine::Gradient;
using Ombrix::Engine::ParticleShape;
using Ombrix::Engine::ParticleSystem;
using Ombrix::Engine::SceneObject;
using Ombrix::ObjectPool::VfxPooling;

namespace {
RingPulse* Ring(SceneObject& root, float from, float to, float thickness, float duration, Color color) {
    SceneObject* o = SceneObject::Create("Ring", root.transform());
    auto* ring = o->AddComponent<RingPulse>();
    ring->sortingLayer = BoardSortingLayers::kEffects;
    ring->orderInLayer = 1;
    ring->startRadius = from;
    ring->endRadius = to;
    ring->startThickness = thickness;
    ring->endThickness = 0.02f;
    ring->duration = duration;
    ring->color = color;
    return ring;
}

ParticleSystem* Flash(SceneObject& root, float size, float life, float alpha) {
    ParticleSystem* p = ParticleRecipe::OneShotChild(root, "Flash", 2, ParticleShape::Circle);
    // A single particle with zero speed stays where it is born, so it reads as a flash of light
    // and not as a spray.
    ParticleRecipe::Burst(*p, 1, 1);
    p->startSpeed = {0.0f, 0.0f};
    p->startSize = {size, size};
    // Equal ends of the range give the same lifetime on each play.
    p->startLifetime = {life, life};
    const Color warm = Color::FromHex(0xFFF6D8);
    p->colorOverLifetime = Gradient::Between(warm.WithAlpha(alpha), warm.WithAlpha(0.0f));
    // The curve multiplies the start size: a flash of 1.9 opens at about 1.05 and ends at 2.09,
    // already transparent by then.
    p->sizeOverLifetime = Curve{{0.0f, 0.55f}, {1.0f, 1.1f}};
    return p;
}

// The pooled parts every burst carries, with the main system made by `main`.
template <class MakeMain>
VfxPooling* Setup(SceneObject& root, MakeMain main) {
    auto* vfx = root.AddComponent<VfxPooling>();
    // Comes before the call to main, because ScaledParticles has to stand ahead of the particle
    // systems to run first in a frame.
    root.AddComponent<ScaledParticles>();
    vfx->SetParticleSystem(main(root));
    root.AddComponent<Ombrix::ObjectPool::DisableEffect>();
    return vfx;
}
}  // namespace

void MergeBurstPrefabs::BuildJuicy(SceneObject& root) {
    VfxPooling* vfx = Setup(root, [](SceneObject& o) {
        // Droplets: fast, heavy, shrinking.
        ParticleSystem* p = ParticleRecipe::OneShot(o, 3, ParticleShape::Circle);
        // With one flash and 6 to 8 sparkles, the whole burst comes to 21 to 27 particles.
        ParticleRecipe::Burst(*p, 14, 18);
        p->emitRadius = 0.35f;
        p->startSpeed = {4.0f, 8.0f};
        // Drag brakes the quick start while gravity takes over, so droplets shoot out and then
        // fall.
        p->drag = 3.5f;
        p->gravity = {0.0f, -10.0f};
        p->startSize = {0.16f, 0.34f};
        p->startLifetime = {0.45f, 0.7f};
        p->startColor = Color::White();
        p->startColorTo = Color::FromHex(0xFFF8E6);
        // Full colour holds for 70% of the life: a droplet living 0.7 s starts to fade at 0.49 s.
        p->colorOverLifetime = ParticleRecipe::FadeOut(0.7f);
        p->sizeOverLifetime = Curve{{0.0f, 1.0f}, {1.0f, 0.25f}};
        return p;
    });
    // Lasts 0.32 s, so it is gone before the shortest-lived droplet at 0.45 s.
    Ring(root, 0.55f, 1.4f, 0.2f, 0.32f, Color::White().WithAlpha(0.9f));
    vfx->Childs().push_back(Flash(root, 1.9f, 0.2f, 0.8f));

    ParticleSystem* sparkles = ParticleRecipe::OneShotChild(root, "Sparkles", 4, ParticleShape::Star);
    ParticleRecipe::Burst(*sparkles, 6, 8);
    sparkles->emitRadius = 0.3f;
    sparkles->startSpeed = {2.5f, 5.0f};
    sparkles->drag = 3.0f;
    sparkles->startSize = {0.28f, 0.5f};
    sparkles->startRotation = {0.0f, 72.0f};
    // The range is symmetric around zero, so sparkles spin either way.
    sparkles->angularVelocity = {-240.0f, 240.0f};
    sparkles->startLifetime = {0.5f, 0.8f};
    sparkles->startColor = Color::FromHex(0xFFFBE0);
    sparkles->startColorTo = Color::FromHex(0xFFE680);
    sparkles->blend = Ombrix::Engine::BlendMode::Additive;
    sparkles->colorOverLifetime = ParticleRecipe::FadeOut(0.6f);
    // Sparkles swell to full size in the first 15% of life, 0.075 s for one that lives 0.5 s, then
    // shrink to nothing.
    sparkles->sizeOverLifetime = Curve{{0.0f, 0.3f}, {0.15f, 1.0f}, {1.0f, 0.0f}};
    vfx->Childs().push_back(sparkles);
}

void MergeBurstPrefabs::BuildSoft(SceneObject& root) {
    VfxPooling* vfx = Setup(root, [](SceneObject& o) {
        // Puffs: round, slow, soft.
        ParticleSystem* p = ParticleRecipe::OneShot(o, 3, ParticleShape::Circle);
        // The puffs, with 8 to 10 droplets and 3 to 4 glints, make 20 to 25 particles.
        ParticleRecipe::Burst(*p, 9, 11);
        p->emitRadius = 0.3f;
        p->startSpeed = {1.8f, 3.8f};
        // Stronger drag than the juicy droplets have, and no gravity set here, so puffs stop close
        // to the centre instead of falling.
        p->drag = 5.0f;
        p->startSize = {0.4f, 0.7f};
        p->startLifetime = {0.35f, 0.55f};
        p->startColor = Color::White().WithAlpha(0.92f);
        p->colorOverLifetime = ParticleRecipe::FadeOut(0.5f);
        // A puff swells from 60% to full size at 30% of its life, then shrinks to a tenth.
        p->sizeOverLifetime = Curve{{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.1f}};
        return p;
    });
    Ring(root, 0.45f, 1.2f, 0.14f, 0.3f, Color::White().WithAlpha(0.7f));

    // Smaller and drawn above the puffs (order 4 over 3), these carry the falling motion that the
    // puffs lack.
    ParticleSystem* drops = ParticleRecipe::OneShotChild(root, "Droplets", 4, ParticleShape::Circle);
    ParticleRecipe::Burst(*drops, 8, 10);
    drops->emitRadius = 0.3f;
    drops->startSpeed = {4.5f, 7.0f};
    drops->drag = 2.0f;
    drops->gravity = {0.0f, -12.0f};
    drops->startSize = {0.1f, 0.2f};
    drops->startLifetime = {0.4f, 0.6f};
    drops->startColor = Color::White();
    drops->startColorTo = Color::FromHex(0xFFF8E6);
    drops->colorOverLifetime = ParticleRecipe::FadeOut(0.7f);
    vfx->Childs().push_back(drops);

    // Order 5 keeps the few additive stars on top of the other layers, so they brighten what lies
    // below.
    ParticleSystem* glints = ParticleRecipe::OneShotChild(root, "Glints", 5, ParticleShape::Star);
    ParticleRecipe::Burst(*glints, 3, 4);
    glints->emitRadius = 0.4f;
    glints->startSpeed = {1.0f, 2.5f};
    glints->drag = 3.0f;
    glints->startSize = {0.3f, 0.45f};
    glints->angularVelocity = {-180.0f, 180.0f};
    glints->startLifetime = {0.45f, 0.7f};
    glints->startColor = Color::FromHex(0xFFFBE0);
    glints->startColorTo = Color::FromHex(0xFFE680);
    glints->blend = Ombrix::Engine::BlendMode::Additive;
    glints->colorOverLifetime = ParticleRecipe::FadeOut(0.5f);
    glints->sizeOverLifetime = Curve{{0.0f, 0.2f}, {0.2f, 1.0f}, {1.0f, 0.0f}};
    vfx->Childs().push_back(glints);
}
