#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {

class Collider2D;
class RigidBody2D;

// A contact or trigger event as recorded during the step, waiting for delivery.
struct ContactReport {
    bool begin = true;
    bool trigger = false;
    uint64_t fixtureA = 0, fixtureB = 0;  // generation-checked ids; a side is skipped once its id is stale
    Ref<Collider2D> colliderA, colliderB;
    Ref<RigidBody2D> rigidbodyA, rigidbodyB;
    int pointCount = 0;
    Vector2 points[2];
    Vector2 normal;                // from A toward B
    Vector2 velocityA, velocityB;  // at the first point (body centres for triggers and ends)
};

}  // namespace Ombrix::Engine
