#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

// Keeps a fast trail unbroken: systems emit only where their object is when they update, so a trail that
// moves further than a particle's size in a frame leaves beads. After the frame's movement this emits
// extra particles along the way, one every `spacing` world units, into each playing system (every
// `everyNth` step for the later ones).
class TrailSpacing : public Ombrix::Engine::Component {
public:
    float spacing = 0.12f;
    struct Target {
        Ombrix::Engine::Ref<Ombrix::Engine::ParticleSystem> system;
        int everyNth = 1;
    };
    std::vector<Target> targets;

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool hasLast_ = false;
    Ombrix::Engine::Vector3 last_;
    float carry_ = 0.0f;
    int step_ = 0;
};
