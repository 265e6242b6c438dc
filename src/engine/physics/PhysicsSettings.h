#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// World-wide physics values, read at every step.
struct PhysicsSettings {
    Vector2 gravity{0.0f, -9.81f};  // m/s²
    int velocityIterations = 8;     // solver passes per step
    int positionIterations = 3;
    // Resting bodies may fall asleep. Piles of circles often never do; never read sleep as "at rest".
    bool allowSleep = true;
    // Queries (overlaps, raycasts) report trigger colliders too.
    bool queriesHitTriggers = true;
};

}  // namespace Ombrix::Engine
