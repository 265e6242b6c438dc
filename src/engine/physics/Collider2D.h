#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ombrix::Engine {

class RigidBody2D;

// A shape in the physics world. It belongs to the nearest RigidBody2D on its object or above; without one it
// gets a static body of its own. The object's layer selects what it collides with (the world's layer matrix)
// and which queries see it. Exists while the component is enabled and its object active.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports enter/exit but does not push; it only meets colliders of dynamic bodies.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);

    const PhysicsMaterial2D& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial2D& material);

    // kg/m²; gives the body its mass unless the body has an explicit one.
    float density() const { return density_; }
    void SetDensity(float density);

    // Centre of the shape in the object's local space (scaled and turned with it).
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The RigidBody2D this collider belongs to, or null for a lone (static) collider.
    RigidBody2D* attachedRigidbody() const;
    // The collider has shapes in the world now.
    bool IsSimulated() const { return fixtureSlot_ != PhysicsWorld::kNoSlot; }

    // The shape in world space, from the object's transform.
    virtual ColliderGeometry WorldGeometry() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Subclasses call this when one of their shape values changed; `rebuild` makes new fixtures rather
    // than reshaping the old ones.
    void ShapeChanged(bool rebuild = false);
    // The offset in world space.
    Vector2 WorldCenter() const;

private:
    friend class PhysicsWorld;

    uint32_t fixtureSlot_ = PhysicsWorld::kNoSlot;
    bool isTrigger_ = false;
    PhysicsMaterial2D material_;
    float density_ = 1.0f;
    Vector2 offset_;
};

}  // namespace Ombrix::Engine
