/*
 * Passes a collider's life and changes on to PhysicsWorld. The slot ties it to the world's record
 * of its fixtures and is kNoSlot while there is none. Shape changes and disabling first update the
 * world and then deliver the reports this produced, so handlers run after the change is complete.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody2D.h"

namespace Ombrix::Engine {

// The subclass part is already destroyed here, so nothing reached from this call may use the pure
// virtual WorldGeometry.
Collider2D::~Collider2D() {
    if (fixtureSlot_ != PhysicsWorld::kNoSlot) PhysicsWorld::Get().DetachCollider(this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AttachCollider(this);
}

void Collider2D::OnDisable() {
    auto& world = PhysicsWorld::Get();
    world.DetachCollider(this);
    world.DeliverLateReports();
}

void Collider2D::SetTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // Rebuilt, so the change ends and begins contacts as it should.
    ShapeChanged(true);
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    PhysicsWorld::Get().RefreshMaterial(this);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    PhysicsWorld::Get().RefreshMaterial(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged(bool rebuild) {
    auto& world = PhysicsWorld::Get();
    world.RefreshCollider(this, rebuild);
    world.DeliverLateReports();
}

RigidBody2D* Collider2D::attachedRigidbody() const {
    // A live slot answers from the body the fixtures are really on; otherwise the hierarchy is
    // searched.
    if (fixtureSlot_ != PhysicsWorld::kNoSlot)
        return PhysicsWorld::Get().fixtures_[fixtureSlot_].body->rigidbody;
    return sceneObject() ? sceneObject()->GetComponentInParent<RigidBody2D>() : nullptr;
}

Vector2 Collider2D::WorldCenter() const {
    return transform()->TransformPoint(Vector3(offset_)).XY();
}

}  // namespace Ombrix::Engine
