#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {

class Collider2D;
class RigidBody2D;

// One contact as seen by one side. Reports are delivered after the physics step; the references read null
// once their target is destroyed.
struct Contact2D {
    Ref<Collider2D> collider;       // this side
    Ref<Collider2D> otherCollider;  // the side touched
    Ref<RigidBody2D> rigidbody;     // null for a collider without a RigidBody2D (an implicit static body)
    Ref<RigidBody2D> otherRigidbody;
    // World contact points in metres; two circles touch at one point midway between their surfaces.
    // End reports carry none.
    int pointCount = 0;
    Vector2 points[2];
    Vector2 point;  // the first contact point
    // Unit normal pointing from the other collider toward this one (up, for a body landing on the floor).
    Vector2 normal;
    // Velocity of the other side relative to this one at the contact point, m/s, as the contact began.
    Vector2 relativeVelocity;
};

}  // namespace Ombrix::Engine
