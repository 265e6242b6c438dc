/*
 * Keeps a component's physics settings in its own fields and mirrors them onto a Box2D body while
 * one exists. Setters for lasting settings store first and forward when body_ is set, so a value
 * outlives the body; velocities go either to the field or to the body. PhysicsWorld makes and
 * destroys the body. Enabling, disabling and changes of type or simulation finish with
 * DeliverLateReports, and whatever makes Box2D recompute the mass is followed by ApplyMass.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Ombrix::Engine {

namespace {
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

// Box2D aborts on non-finite values; a broken one is reported and ignored.
bool Usable(const RigidBody2D& rb, const char* what, float x, float y = 0.0f) {
    if (std::isfinite(x) && std::isfinite(y)) return true;
    Log::Error(FormatText("RigidBody2D on '{0}': {1} is not a number; ignored", rb.name(), what));
    return false;
}
}  // namespace

// The check on body_ keeps a component that has no body from touching PhysicsWorld at all.
RigidBody2D::~RigidBody2D() {
    if (body_) PhysicsWorld::Get().DestroyBody(this);
}

void RigidBody2D::OnEnable() {
    auto& world = PhysicsWorld::Get();
    world.CreateBody(this);
    world.DeliverLateReports();  // colliders taken from their static bodies ended contacts
}

void RigidBody2D::OnDisable() {
    auto& world = PhysicsWorld::Get();
    world.DestroyBody(this);
    world.DeliverLateReports();
}

void RigidBody2D::OnDestroy() {
    // Colliders that were this body's now find another, or become static.
    if (sceneObject()) PhysicsWorld::Get().ReattachColliders(sceneObject());
}

void RigidBody2D::SetBodyType(RigidBodyType2D type) {
    // Setting the same type again must cost nothing: going on would rebuild the contacts.
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    b2BodyType b2Type = type == RigidBodyType2D::Dynamic     ? b2_dynamicBody
                        : type == RigidBodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    body_->SetType(b2Type);  // rebuilds the body's contacts; resets its mass
    // Without this, an explicit mass would be lost to the density-derived one that SetType
    // computes.
    ApplyMass();
    if (type != RigidBodyType2D::Static) body_->SetAwake(true);
    PhysicsWorld::Get().DeliverLateReports();
}

float RigidBody2D::mass() const {
    // An explicit mass is reported for every body type, and even while there is no body.
    if (explicitMass_ > 0.0f) return explicitMass_;
    if (!body_) return 0.0f;
    if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
    // Kinematic and static bodies have no mass in Box2D; report what the densities would give.
    float total = 0.0f;
    // Each shape adds density times area: density 2 over 3 square metres adds 6 kg.
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData data;
        f->GetMassData(&data);
        total += data.mass;
    }
    return total;
}

void RigidBody2D::SetMass(float kilograms) {
    if (!Usable(*this, "mass", kilograms)) return;
    // Zero and negative values both mean automatic mass, so SetMass(-3) stores 0.
    explicitMass_ = kilograms > 0.0f ? kilograms : 0.0f;
    ApplyMass();
}

void RigidBody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the densities, so repeated calls scale the same base and not an earlier
    // explicit mass.
    body_->ResetMassData();
    if (explicitMass_ <= 0.0f) return;
    // Keep the shape's distribution: scale the rotational inertia with the mass.
    b2MassData data;
    body_->GetMassData(&data);
    // Box2D gives the inertia about the body's origin, so the part due to the centre's offset is
    // taken out, the rest is scaled, and the offset is added back for the new mass. With mass 2,
    // centre (1, 0) and I 5, the inertia about the centre is 3; an explicit mass of 4 gives 3 * 2
    // + 4 * 1 = 10.
    float arm = b2Dot(data.center, data.center);
    float centreInertia = data.I - data.mass * arm;
    // Without a density-derived mass there is nothing to scale; 0 avoids the division and leaves
    // just the offset term.
    float ratio = data.mass > 0.0f ? explicitMass_ / data.mass : 0.0f;
    data.I = centreInertia * ratio + explicitMass_ * arm;
    data.mass = explicitMass_;
    body_->SetMassData(&data);
}

void RigidBody2D::SetGravityScale(float scale) {
    if (!Usable(*this, "gravity scale", scale)) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void RigidBody2D::SetLinearDamping(float damping) {
    if (!Usable(*this, "linear damping", damping)) return;
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void RigidBody2D::SetAngularDamping(float damping) {
    if (!Usable(*this, "angular damping", damping)) return;
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

Vector2 RigidBody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::SetVelocity(Vector2 metresPerSecond) {
    if (!Usable(*this, "velocity", metresPerSecond.x, metresPerSecond.y)) return;
    // The field is written only while there is no body; afterwards the body holds the velocity,
    // and velocity() reads it from there.
    if (!body_) {
        velocity_ = metresPerSecond;
        return;
    }
    body_->SetLinearVelocity(ToB2(metresPerSecond));
}

float RigidBody2D::angularVelocity() const {
    // Box2D works in radians and the component in degrees: 180 degrees/s is about 3.14 in the
    // body.
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Usable(*this, "angular velocity", degreesPerSecond)) return;
    if (!body_) {
        angularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void RigidBody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    // When the flag changes, Box2D also clears the angular velocity.
    body_->SetFixedRotation(freeze);  // resets the mass
    ApplyMass();
}

void RigidBody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (!body_) return;
    // Disabling a body destroys its contacts in Box2D, hence the delivery of reports below.
    body_->SetEnabled(value);
    PhysicsWorld::Get().DeliverLateReports();
}

void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Usable(*this, "force", force.x, force.y)) return;
    // Unlike the settings, a force is not kept for a later body: without one it is dropped.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        // The true here and in the calls below wakes a sleeping body, which would otherwise ignore
        // the push.
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Usable(*this, "torque", torque)) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

bool RigidBody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void RigidBody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody2D::Sleep() {
    // Putting a body to sleep also zeroes its velocities and pending forces in Box2D.
    if (body_) body_->SetAwake(false);
}

Vector2 RigidBody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return transform() ? transform()->position().XY() : Vector2{};
}

float RigidBody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    return transform() ? transform()->rotation() : 0.0f;
}

}  // namespace Ombrix::Engine
