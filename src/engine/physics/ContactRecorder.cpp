/*
 * Box2D calls in here while it works on the world. Pairs are filtered by the layer matrix, and
 * begin and end events are both copied by Record into one list, in the order they come. Fixtures
 * without a world record keep Box2D's default filter and leave no report.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace Ombrix::Engine {

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    auto* a = world_.RecordOf(fixtureA);
    auto* b = world_.RecordOf(fixtureB);
    if (!a || !b) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    return world_.GetLayerCollision(a->layer, b->layer);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Record(contact, false);
}

void ContactRecorder::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = world_.RecordOf(fa);
    auto* b = world_.RecordOf(fb);
    if (!a || !b) return;

    ContactReport& r = reports.emplace_back();
    r.begin = begin;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.fixtureA = PhysicsWorld::FixtureId(*a);
    r.fixtureB = PhysicsWorld::FixtureId(*b);
    r.colliderA = a->collider;
    r.colliderB = b->collider;
    r.rigidbodyA = a->body->rigidbody;
    r.rigidbodyB = b->body->rigidbody;

    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    // Velocity of the centre of mass, kept for triggers, ends and contacts without points.
    b2Vec2 va = ba->GetLinearVelocity();
    b2Vec2 vb = bb->GetLinearVelocity();
    // Sensors compute no manifold, and an ending contact has no valid points left, so only solid
    // begins read one.
    if (begin && !r.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < r.pointCount; ++i) r.points[i] = {manifold.points[i].x, manifold.points[i].y};
        r.normal = {manifold.normal.x, manifold.normal.y};
        if (r.pointCount > 0) {
            // Includes the spin: a body turning at 2 rad/s and touched 0.5 m from its centre adds
            // 1 m/s there.
            va = ba->GetLinearVelocityFromWorldPoint(manifold.points[0]);
            vb = bb->GetLinearVelocityFromWorldPoint(manifold.points[0]);
        }
    }
    r.velocityA = {va.x, va.y};
    r.velocityB = {vb.x, vb.y};
}

}  // namespace Ombrix::Engine
