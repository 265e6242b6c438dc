#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine {

class Collider2D;
class RigidBody2D;

// Result of a raycast; false when nothing was hit. Pointers are valid until the scene next changes.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    RigidBody2D* rigidbody = nullptr;  // null for a collider without a RigidBody2D
    Vector2 point;                     // world, metres
    Vector2 normal;                    // surface normal at the point
    float distance = 0.0f;             // metres from the origin; 0 when the origin lies inside
    float fraction = 0.0f;             // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Ombrix::Engine
