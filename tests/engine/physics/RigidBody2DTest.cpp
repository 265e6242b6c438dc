/*
 * Exercises rigid bodies through the engine's frame loop: mass and forces, body types, poses
 * passed between transform and body, parents, child colliders, pooling and bad input. Tests set up
 * a small scene, advance it and compare the result with values worked out by hand. Those that need
 * an exact amount of motion advance by one fixed step; those about falling or coming to rest run
 * many frames. Gravity is switched off where it would blur the numbers.
 */
#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace Ombrix::Engine;
using namespace PhysicsTest;

namespace {
class RigidBody2DTest : public PhysicsTestBase {};

// Frames until the next fixed step has run (1/60 s frames, 0.02 s steps).
void OneStep() {
    // A frame of 1/60 s is shorter than a step of 0.02 s, so some frames run no step at all.
    // Watching the fixed clock makes sure one has happened; counting frames would not.
    float before = Time::fixedTime;
    while (Time::fixedTime == before) Engine::RunFrames(1);
}
}  // namespace

TEST_F(RigidBody2DTest, MassAndForcesGiveTheExpectedVelocity) {
    struct Case {
        float mass;  // 0: from density
        ForceMode2D mode;
        float push;
        float expectedVx;  // after one 0.02 s step
    };
    // Area times density: about 0.785, so an impulse of 1 gives a speed of about 1.27.
    const float autoMass = kPi * 0.5f * 0.5f;  // density 1, radius 0.5
    // An impulse changes the speed by push / mass, whatever the step: 4 / 2 = 2 and 4 / 0.5 = 8. A
    // force acts over the step: 100 * 0.02 / 2 = 1.
    const Case cases[] = {
        {2.0f, ForceMode2D::Impulse, 4.0f, 2.0f},
        {0.5f, ForceMode2D::Impulse, 4.0f, 8.0f},
        {2.0f, ForceMode2D::Force, 100.0f, 1.0f},  // F dt / m
        {0.0f, ForceMode2D::Impulse, 1.0f, 1.0f / autoMass},
    };
    for (const Case& c : cases) {
        SceneObject* o = Ball("ball", {0, 0}, 0.5f);
        auto* rb = o->GetComponent<RigidBody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(c.mass);
        EXPECT_NEAR(rb->mass(), c.mass > 0 ? c.mass : autoMass, 1e-5f);
        rb->AddForce({c.push, 0}, c.mode);
        OneStep();
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "mass " << c.mass;
        // The next case puts its ball in the same place, so this one must be gone first or the two
        // would collide.
        SceneObject::DestroyImmediate(o);
    }
}

TEST_F(RigidBody2DTest, ExplicitMassSurvivesTypeChangesAndFreezing) {
    SceneObject* o = Ball("ball", {0, 0}, 0.5f, RigidBodyType2D::Kinematic);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(3);
    rb->SetFreezeRotation(true);
    rb->SetBodyType(RigidBodyType2D::Dynamic);  // Box2D recomputes the mass here
    // Measures the mass by its effect: the velocity is read right after the impulse, without a
    // step. Resetting the speed first keeps kicks from adding up, so 3 / 3 gives 1 each time.
    auto kick = [rb] {
        rb->SetVelocity({0, 0});
        rb->AddForce({3, 0}, ForceMode2D::Impulse);
        return rb->velocity().x;
    };
    EXPECT_FLOAT_EQ(kick(), 1.0f);
    rb->SetFreezeRotation(false);  // and here
    EXPECT_FLOAT_EQ(kick(), 1.0f);
    // Zero hands the mass back to density, and the same kick now gives about 3.82.
    rb->SetMass(0);
    EXPECT_NEAR(rb->mass(), kPi * 0.25f, 1e-5f);
    EXPECT_NEAR(kick(), 3.0f / (kPi * 0.25f), 1e-4f);
}

TEST_F(RigidBody2DTest, KinematicBodyStaysUntilMadeDynamic) {
    SceneObject* o = Ball("held", {0, 5}, 0.5f, RigidBodyType2D::Kinematic);
    Frames(30);
    EXPECT_EQ(o->transform()->position().y, 5.0f);
    o->GetComponent<RigidBody2D>()->SetBodyType(RigidBodyType2D::Dynamic);
    // Half a second of free fall is about 1.2 units, enough to get from 5 to below 4.
    Frames(30);
    EXPECT_LT(o->transform()->position().y, 4.0f);
}

TEST_F(RigidBody2DTest, BodyTypeChangesInsideAContactReport) {
    // A held ball is released by the report of something hitting it: the change happens after the step.
    SceneObject* held = Ball("held", {0, 0}, 0.5f, RigidBodyType2D::Kinematic);
    // Its lower side starts at 1.5 and the held ball's top is at 0.5, so it falls one unit before
    // the report.
    SceneObject* hitter = Ball("hitter", {0, 2}, 0.5f);
    held->AddComponent<ContactProbe>()->onBegin = [held](const Contact2D&) {
        held->GetComponent<RigidBody2D>()->SetBodyType(RigidBodyType2D::Dynamic);
    };
    ASSERT_TRUE(RunUntil([] { return Count("held", "begin") > 0; }));
    Frames(30);
    EXPECT_LT(held->transform()->position().y, -1.0f);
    // The hitter could not get this low if the held ball were still in its place at the origin.
    EXPECT_LT(hitter->transform()->position().y, 0.0f);
}

TEST_F(RigidBody2DTest, DynamicBodiesWriteTheirPoseBack) {
    SceneObject* o = Ball("ball", {0, 0}, 0.5f);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetGravityScale(0);
    // Damping would slow the spin and spoil the exact values below.
    rb->SetAngularDamping(0);
    rb->SetVelocity({1, 0});
    rb->SetAngularVelocity(90);
    OneStep();
    // One step of 0.02 s: 1 unit per second moves it 0.02, and 90 degrees per second turns it 1.8
    // degrees.
    EXPECT_NEAR(o->transform()->position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(o->transform()->rotation(), 1.8f, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 1.8f, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
}

// Bodies carried by another body: a rider written back after its carrier goes through the carrier's new
// placement, and lands where its body is. (One written before it is carried on by the carrier's move, as its
// transform's parent says, until the next step takes the transform back to the body.)
TEST_F(RigidBody2DTest, BodiesUnderAMovingBodyAreWrittenBackWhereTheyAre) {
    SceneObject* before = Ball("before", {-3, 0}, 0.5f);
    SceneObject* carrier = Ball("carrier", {0, 0}, 0.5f);
    SceneObject* after = Ball("after", {3, 0}, 0.5f);
    before->transform()->SetParent(carrier->transform());
    after->transform()->SetParent(carrier->transform());
    for (SceneObject* o : {before, carrier, after}) {
        auto* rb = o->GetComponent<RigidBody2D>();
        rb->SetGravityScale(0);
        rb->SetAngularDamping(0);
        // The carrier and its riders move and turn differently on purpose. In one step the carrier
        // goes 0.1 to the right and turns 1.8 degrees, while a rider's body goes 0.02 up and turns
        // 0.9 degrees the other way, so a pose written through the carrier's old placement would
        // show.
        rb->SetVelocity(o == carrier ? Vector2{5, 0} : Vector2{0, 1});
        rb->SetAngularVelocity(o == carrier ? 90.0f : -45.0f);
    }
    for (int step = 0; step < 3; ++step) {
        OneStep();
        // The rider created first is left out, since its transform may be carried on after it was
        // written.
        for (SceneObject* o : {carrier, after}) {
            SCOPED_TRACE(o->name);
            auto* rb = o->GetComponent<RigidBody2D>();
            EXPECT_NEAR(o->transform()->position().x, rb->position().x, 1e-4f);
            EXPECT_NEAR(o->transform()->position().y, rb->position().y, 1e-4f);
            EXPECT_NEAR(o->transform()->rotation(), rb->rotation(), 1e-3f);
        }
    }
    // Three steps at speed 5 cover 0.3, which shows that the carrier really moved during the
    // comparison.
    EXPECT_GT(carrier->transform()->position().x, 0.25f);
}

TEST_F(RigidBody2DTest, MovedTransformTeleportsTheBody) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* o = Ball("ball", {0, 0}, 0.5f);
    o->transform()->SetParent(parent->transform());
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetGravityScale(0);
    // Set in world space, but the parent is still at the origin, so this is also the local
    // position. That is why moving the parent to x 10 later puts the body at 13.
    o->transform()->SetPosition({3, 4});
    o->transform()->SetRotation(30);
    OneStep();
    EXPECT_EQ(rb->position(), Vector2(3, 4));
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    // Moving an ancestor moves the body too.
    parent->transform()->SetPosition({10, 0});
    OneStep();
    EXPECT_NEAR(rb->position().x, 13.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 4.0f, 1e-4f);
}

TEST_F(RigidBody2DTest, GrowingCircleKeepsItsContactAndRestsHigher) {
    SceneObject* floor = StaticBox("floor", {0, -0.5f}, {10, 1});
    floor->AddComponent<ContactProbe>();
    SceneObject* o = Ball("ball", {0, 0.5f}, 0.5f);
    Frames(30);
    EXPECT_NEAR(o->transform()->position().y, 0.5f, 0.02f);
    ASSERT_EQ(Count("floor", "begin"), 1);
    // Grow it over a few steps, as a tween would.
    for (int i = 1; i <= 10; ++i) {
        // The scale goes from 1.1 to 2.0, so the radius ends at 1 and the centre should rest 1
        // above the floor. Small stages with frames in between let the contact push the ball up as
        // it grows.
        o->transform()->SetLocalScale(Vector3::One() * (1.0f + 0.1f * float(i)));
        Frames(2);
    }
    Frames(60);
    EXPECT_NEAR(o->transform()->position().y, 1.0f, 0.02f);
    EXPECT_EQ(Count("floor", "begin"), 1);  // resized in place: no end and new begin
    EXPECT_EQ(Count("floor", "end"), 0);
    // The point is 0.9 from the centre: inside the grown circle, outside the original radius of
    // 0.5.
    EXPECT_NE(Physics2D::OverlapPoint({0.9f, 1.0f}), nullptr);
    // Density-derived mass grows with it.
    EXPECT_NEAR(o->GetComponent<RigidBody2D>()->mass(), kPi, 1e-3f);
}

TEST_F(RigidBody2DTest, FallingCirclesLandOnAStaticBox) {
    StaticBox("floor", {0, -0.5f}, {6, 1});
    // The walls' inner faces are at x -3 and 3, level with the ends of the floor, which gives the
    // bounds checked below.
    StaticBox("left", {-3.5f, 2}, {1, 6});
    StaticBox("right", {3.5f, 2}, {1, 6});
    std::vector<SceneObject*> balls;
    // Neighbours start about 0.97 apart and the radii are at most 0.35, so no balls overlap at the
    // start.
    for (int i = 0; i < 8; ++i)
        balls.push_back(Ball("ball" + std::to_string(i), {-2.0f + 0.55f * float(i), 1.0f + 0.8f * float(i)},
                             0.25f + 0.05f * float(i % 3)));
    Frames(240);
    for (SceneObject* b : balls) {
        float r = b->GetComponent<CircleCollider2D>()->radius();
        Vector3 p = b->transform()->position();
        // The lowest point of the ball may sink 0.02 into the floor at most; the next check gives
        // the walls the same allowance.
        EXPECT_GE(p.y - r, -0.02f) << b->name;
        EXPECT_LE(std::fabs(p.x) + r, 3.02f) << b->name;
        EXPECT_LT(b->GetComponent<RigidBody2D>()->velocity().Length(), 0.1f) << b->name;
    }
}

TEST_F(RigidBody2DTest, CollidersFindTheirBody) {
    auto& world = PhysicsWorld::Get();
    // A collider first gets a static body of its own; a RigidBody2D added later takes it over.
    SceneObject* o = SceneObject::Create("o");
    auto* circle = o->AddComponent<CircleCollider2D>();
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    auto* rb = o->AddComponent<RigidBody2D>();
    // The count staying at one shows that the collider's own static body was replaced, not kept
    // beside the new one.
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    // A child collider joins the parent's body and moves with it.
    SceneObject* child = SceneObject::Create("child", o->transform());
    child->transform()->SetLocalPosition({1, 0});
    auto* box = child->AddComponent<BoxCollider2D>();
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Frames(30);
    EXPECT_LT(child->transform()->position().y, -0.5f);
    // Asks at the place the child's transform now reports, so the shape in the world must have
    // fallen along with it.
    EXPECT_NE(Physics2D::OverlapPoint(child->transform()->position().XY()), nullptr);
    // Without the body they are static again.
    Component::Destroy(rb);
    Frames(1);
    // The circle and the box shared one body; without it each has a static body of its own.
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->IsSimulated());
    // Deactivating removes every body.
    o->SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_FALSE(circle->IsSimulated());
}

TEST_F(RigidBody2DTest, PooledBodyComesBackAtRestWhereItWasPut) {
    SceneObject* o = Ball("ball", {0, 0}, 0.5f);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetMass(1);
    Frames(10);
    EXPECT_LT(rb->velocity().y, -0.5f);
    o->SetActive(false);
    // Moved while inactive, as a pool would do. The checks after reactivation run without a frame,
    // so position and velocity must be right at once.
    o->transform()->SetPosition({5, 5});
    o->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    EXPECT_EQ(rb->position(), Vector2(5, 5));
    // An explicit mass outlives the deactivation; from density it would be about 0.785.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}

TEST_F(RigidBody2DTest, UnsimulatedBodyHoldsStill) {
    SceneObject* o = Ball("ball", {0, 0}, 0.5f);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetSimulated(false);
    Frames(20);
    EXPECT_EQ(o->transform()->position().y, 0.0f);
    // An unsimulated body is also hidden from queries, although its object is still active.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    rb->SetSimulated(true);
    Frames(20);
    EXPECT_LT(o->transform()->position().y, -0.1f);
}

TEST_F(RigidBody2DTest, SameSetupSameResult) {
    auto run = [this] {
        // The fixture has already set up once before the test body, so tearing down first keeps
        // the calls paired. The last run leaves its engine for the fixture's own teardown.
        TearDown();  // a fresh engine and world each time
        SetUp();
        StaticBox("floor", {0, -0.5f}, {4, 1});
        for (int i = 0; i < 6; ++i) Ball("b", {0.1f * float(i), 1.0f + float(i)}, 0.3f);
        Frames(120);
        std::vector<float> out;
        // The order in which bodies are found is part of the comparison, as the positions are
        // listed without names.
        for (auto* rb : SceneManager::FindObjectsOfType<RigidBody2D>()) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
        }
        return out;
    };
    // Compared exactly, with no tolerance: the same setup must give the same floats.
    EXPECT_EQ(run(), run());
}

TEST_F(RigidBody2DTest, BrokenNumbersAreReportedNotFatal) {
    StaticBox("floor", {0, -0.5f}, {10, 1});
    SceneObject* o = Ball("ball", {0, 2}, 0.5f);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetVelocity({std::nanf(""), 0});
    rb->AddForce({0, INFINITY}, ForceMode2D::Impulse);
    EXPECT_TRUE(Logged("velocity is not a number"));
    EXPECT_TRUE(Logged("force is not a number"));
    o->transform()->SetPosition({std::nanf(""), 0});
    // The broken position is noticed when frames run, unlike the velocity and force above, which
    // are reported by the time the calls return.
    Frames(3);
    EXPECT_TRUE(Logged("its body stays put"));
    // The body wrote a good pose back over the broken one.
    EXPECT_TRUE(std::isfinite(o->transform()->position().x));
    // A zero scale leaves a tiny circle, not a broken one.
    o->transform()->SetLocalScale({0, 0, 1});
    Frames(90);
    // With almost no radius left, the centre itself comes to rest at the floor's top, y 0.
    EXPECT_NEAR(o->transform()->position().y, 0.0f, 0.02f);

    SceneObject* edge = SceneObject::Create("edge");
    // The points are 0.001 apart, which counts as the same point. The frames that follow check
    // that the world still runs with the rejected edge in it.
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{1, 1}, {1, 1.001f}});
    EXPECT_TRUE(Logged("needs two distinct points"));
    Frames(3);
}

// A body moved under another parent follows that parent from then on, and is written back under it.
TEST_F(RigidBody2DTest, ReparentedBodyFollowsItsNewParent) {
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    second->transform()->SetPosition({10, 0});
    SceneObject* o = Ball("ball", {1, 2}, 0.5f);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->SetGravityScale(0);
    o->transform()->SetParent(first->transform());
    OneStep();
    // Reparenting keeps the world position, so at x 1 under a parent at x 10 the local x becomes
    // -9.
    o->transform()->SetParent(second->transform());
    OneStep();
    second->transform()->SetPosition({15, 0});
    OneStep();
    // The new parent's move from 10 to 15 carries the body from 1 to 6. Following the old parent,
    // it would have stayed at 1.
    EXPECT_NEAR(rb->position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 2.0f, 1e-4f);
    rb->SetVelocity({1, 0});
    OneStep();
    EXPECT_GT(rb->position().x, 6.01f);
    EXPECT_NEAR(o->transform()->position().x, rb->position().x, 1e-4f);
    // A step at speed 1 takes the body to about 6.02, so the local x under the parent at 15 should
    // be about -8.98.
    EXPECT_NEAR(o->transform()->localPosition().x, rb->position().x - 15.0f, 1e-4f);
}

// A collider on a child object of a body, with or without one on the body's own object: moving or scaling
// the child reshapes the body.
TEST_F(RigidBody2DTest, ColliderOnAChildFollowsTheChild) {
    for (bool ownCollider : {false, true}) {
        SCOPED_TRACE(ownCollider ? "with a collider of its own" : "child collider only");
        // The first round's body is still in the world during the second, so that one is built 10
        // units higher, out of reach of its queries.
        float y = ownCollider ? 10.0f : 0.0f;
        SceneObject* o = SceneObject::Create("body");
        o->transform()->SetPosition({0, y});
        o->AddComponent<RigidBody2D>()->SetGravityScale(0);
        if (ownCollider) o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        SceneObject* child = SceneObject::Create("child", o->transform());
        child->transform()->SetLocalPosition({2, 0});
        child->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        OneStep();
        EXPECT_NE(Physics2D::OverlapPoint({2.3f, y}), nullptr);
        EXPECT_EQ(Physics2D::OverlapPoint({3.2f, y}), nullptr);
        // The radius grows from 0.5 to 1.5, so the circle spans x 0.5 to 3.5 instead of 1.5 to 2.5
        // and now covers 3.2.
        child->transform()->SetLocalScale(Vector3::One() * 3.0f);
        OneStep();
        EXPECT_NE(Physics2D::OverlapPoint({3.2f, y}), nullptr);
        child->transform()->SetLocalPosition({-2, 0});
        OneStep();
        EXPECT_NE(Physics2D::OverlapPoint({-3.2f, y}), nullptr);
        // The old place must be empty again. The body's own circle, if there is one, reaches only
        // 0.25 from the centre and cannot answer here.
        EXPECT_EQ(Physics2D::OverlapPoint({2.0f, y}), nullptr);
    }
}
