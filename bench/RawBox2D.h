#pragma once

// Raw Box2D copies of the engine's bodies, the reference the physics benchmarks measure against.

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/RigidBody2D.h"

namespace RawBox2D {

// A static box with the engine's default friction.
inline void AddBox(b2World& world, Ombrix::Engine::Vector2 centre, Ombrix::Engine::Vector2 size) {
    b2BodyDef def;
    def.position.Set(centre.x, centre.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = Ombrix::Engine::PhysicsMaterial2D{}.friction;
    body->CreateFixture(&fixture);
}

// A dynamic body where `rb` is, moving as it moves (no fixture yet).
inline b2Body* AddBodyLike(b2World& world, const Ombrix::Engine::RigidBody2D& rb) {
    using Ombrix::Engine::kDeg2Rad;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(rb.position().x, rb.position().y);
    def.angle = rb.rotation() * kDeg2Rad;
    def.linearVelocity.Set(rb.velocity().x, rb.velocity().y);
    def.angularVelocity = rb.angularVelocity() * kDeg2Rad;
    def.linearDamping = rb.linearDamping();
    def.angularDamping = rb.angularDamping();
    def.awake = rb.IsAwake();
    return world.CreateBody(&def);
}

}  // namespace RawBox2D
