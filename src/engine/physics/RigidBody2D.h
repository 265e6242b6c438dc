#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;

namespace Ombrix::Engine {

enum class RigidBodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body in the physics world. It exists while the component is enabled and its object active; the colliders
// on its object and below (down to the next RigidBody2D) are its shapes. Values set while there is no body
// are kept and applied when it is made; a body made on enable starts at rest unless a velocity was set.
// Units: metres, kilograms, seconds; angles in degrees.
class RigidBody2D final : public Component {
public:
    ~RigidBody2D() override;

    RigidBodyType2D bodyType() const { return bodyType_; }
    // Any time outside the physics step (reports are delivered after it, so handlers may call it).
    void SetBodyType(RigidBodyType2D type);

    // Kilograms. An explicit mass (> 0) replaces the one derived from collider densities; 0 goes back to it.
    float mass() const;
    void SetMass(float kilograms);
    bool useAutoMass() const { return explicitMass_ <= 0.0f; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }  // 1/s
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }  // 1/s
    void SetAngularDamping(float damping);

    Vector2 velocity() const;  // m/s
    void SetVelocity(Vector2 metresPerSecond);
    float angularVelocity() const;  // degrees/s, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // A body that is not simulated keeps its place but neither moves nor touches anything.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    // Force in newtons, applied over the next step; an impulse in N·s changes the velocity at once.
    // Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque in N·m (or an angular impulse in N·m·s).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Box2D's sleep state; a pile may never sleep, so this is no test of rest.
    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // The body's pose (the transform's while there is no body).
    Vector2 position() const;
    float rotation() const;  // degrees

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    // Density-derived mass, replaced by the explicit one when set.
    void ApplyMass();

    b2Body* body_ = nullptr;
    uint32_t bodySlot_ = PhysicsWorld::kNoSlot;
    RigidBodyType2D bodyType_ = RigidBodyType2D::Dynamic;
    float explicitMass_ = 0.0f;
    float gravityScale_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees/s
    bool freezeRotation_ = false;
    bool simulated_ = true;
};

}  // namespace Ombrix::Engine
