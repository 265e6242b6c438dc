#include "PhysicsTestScene.h"

using namespace Ombrix::Engine;
using namespace PhysicsTest;

namespace {
class ContactReportTest : public PhysicsTestBase {};

bool HeardAny(const std::string& who, const std::string& what) {
    return Count(who, what) > 0;
}
}  // namespace

TEST_F(ContactReportTest, BeginReachesBothBodiesInTurnWithTheMidpoint) {
    PhysicsWorld::Get().settings.gravity = {0, 0};
    SceneObject* left = Ball("left", {-1.0f, 0.0f}, 0.5f);
    SceneObject* right = Ball("right", {1.5f, 0.0f}, 1.0f);
    left->AddComponent<ContactProbe>();
    right->AddComponent<ContactProbe>();
    left->GetComponent<RigidBody2D>()->SetVelocity({2, 0});
    right->GetComponent<RigidBody2D>()->SetVelocity({-2, 0});

    ASSERT_TRUE(RunUntil([] { return Journal().size() >= 2; }, 120));
    ASSERT_EQ(Journal().size(), 2u);
    const auto& first = Journal()[0];
    const auto& second = Journal()[1];
    // One report per side, one after the other, each naming the other side.
    EXPECT_NE(first.who, second.who);
    EXPECT_EQ(first.other, second.who);
    EXPECT_EQ(second.other, first.who);
    // Same point for both; two circles touch midway between their surfaces.
    EXPECT_EQ(first.point, second.point);
    Vector2 l = left->GetComponent<RigidBody2D>()->position();
    Vector2 r = right->GetComponent<RigidBody2D>()->position();
    float surfaceL = l.x + 0.5f, surfaceR = r.x - 1.0f;
    EXPECT_NEAR(first.point.x, (surfaceL + surfaceR) * 0.5f, 0.05f);
    EXPECT_NEAR(first.point.y, 0.0f, 1e-4f);
    // Normals point from the other body toward the one reporting; velocities are relative to the reporter.
    const auto& onLeft = first.who == "left" ? first : second;
    const auto& onRight = first.who == "left" ? second : first;
    EXPECT_NEAR(onLeft.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(onRight.normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(onLeft.relativeVelocity.x, -4.0f, 0.1f);
    EXPECT_NEAR(onRight.relativeVelocity.x, 4.0f, 0.1f);
}

TEST_F(ContactReportTest, BodyDisabledByTheFirstReportHearsNothing) {
    PhysicsWorld::Get().settings.gravity = {0, 0};
    SceneObject* a = Ball("a", {-0.6f, 0.0f}, 0.5f);
    SceneObject* b = Ball("b", {0.6f, 0.0f}, 0.5f);
    a->GetComponent<RigidBody2D>()->SetVelocity({1, 0});
    // Whoever hears first puts both away (back into a pool, say).
    for (SceneObject* o : {a, b}) {
        o->AddComponent<ContactProbe>()->onBegin = [a, b](const Contact2D&) {
            b->SetActive(false);
            a->SetActive(false);
        };
    }
    Frames(30);
    EXPECT_EQ(Count("a", "begin") + Count("b", "begin"), 1);
    // Neither hears the end its own disabling caused.
    EXPECT_FALSE(HeardAny("a", "end"));
    EXPECT_FALSE(HeardAny("b", "end"));
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0u);
}

TEST_F(ContactReportTest, LaterHandlerOnTheSameSideIsSkippedOnceItsBodyIsGone) {
    SceneObject* floor = StaticBox("floor", {0, -0.5f}, {10, 1});
    SceneObject* ball = Ball("ball", {0, 0.6f}, 0.5f);
    auto* first = ball->AddComponent<ContactProbe>();
    ball->AddComponent<ContactProbe>();
    floor->AddComponent<ContactProbe>();
    first->onBegin = [ball](const Contact2D&) { ball->GetComponent<RigidBody2D>()->SetEnabled(false); };
    ASSERT_TRUE(RunUntil([] { return HeardAny("ball", "begin"); }));
    Frames(2);
    EXPECT_EQ(Count("ball", "begin"), 1);  // the second probe on the ball was skipped
    EXPECT_EQ(Count("floor", "begin"), 1);
    EXPECT_EQ(Count("floor", "end"), 1);  // the body's removal ended the contact for the floor
}

TEST_F(ContactReportTest, RemovedBodyEndsItsContactsForTheOtherSide) {
    SceneObject* floor = StaticBox("floor", {0, -0.5f}, {10, 1});
    SceneObject* ball = Ball("ball", {0, 0.6f}, 0.5f);
    floor->AddComponent<ContactProbe>();
    ball->AddComponent<ContactProbe>();
    ASSERT_TRUE(RunUntil([] { return HeardAny("floor", "begin"); }));
    Frames(10);
    EXPECT_FALSE(HeardAny("floor", "end"));  // resting contact stays begun

    SceneObject::Destroy(ball);  // the body goes at the end of the frame, outside any step
    Frames(1);
    ASSERT_EQ(Count("floor", "end"), 1);
    EXPECT_EQ(Journal().back().other, "ball");  // told while the ball still existed
    EXPECT_FALSE(HeardAny("ball", "end"));
    Frames(3);
    EXPECT_EQ(Count("floor", "end"), 1);
}

TEST_F(ContactReportTest, TriggersReportEnterAndExitOnBothSides) {
    SceneObject* zone = StaticBox("zone", {0, 0}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    zone->AddComponent<ContactProbe>();
    SceneObject* ball = Ball("ball", {0, 2}, 0.25f);
    ball->AddComponent<ContactProbe>();
    // A kinematic body meets no static trigger.
    SceneObject* slider = Ball("slider", {1.5f, 2}, 0.25f, RigidBodyType2D::Kinematic);
    slider->GetComponent<RigidBody2D>()->SetVelocity({0, -3});
    slider->AddComponent<ContactProbe>();

    ASSERT_TRUE(RunUntil([] { return HeardAny("zone", "enter"); }));
    EXPECT_EQ(Count("ball", "enter"), 1);
    EXPECT_FALSE(HeardAny("ball", "begin"));  // triggers do not push or make contacts
    ASSERT_TRUE(RunUntil([] { return HeardAny("zone", "exit"); }));
    EXPECT_EQ(Count("ball", "exit"), 1);
    EXPECT_LT(ball->transform()->position().y, -0.7f);  // fell through
    EXPECT_FALSE(HeardAny("slider", "enter"));
    for (auto& h : Journal()) EXPECT_NE(h.other, "slider");
}

TEST_F(ContactReportTest, DisablingAColliderInsideATriggerReportsExit) {
    SceneObject* zone = StaticBox("zone", {0, 0}, {4, 4});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    zone->AddComponent<ContactProbe>();
    SceneObject* ball = Ball("ball", {0, 0}, 0.25f);
    ball->GetComponent<RigidBody2D>()->SetGravityScale(0);
    ASSERT_TRUE(RunUntil([] { return HeardAny("zone", "enter"); }));
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Count("zone", "exit"), 1);  // at once, not after the next step
    Frames(3);
    EXPECT_EQ(Count("zone", "exit"), 1);
    // Enabled again: it enters again.
    ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(Count("zone", "enter"), 2);
}

TEST_F(ContactReportTest, ReportsReachTheColliderObjectBelowTheBody) {
    StaticBox("floor", {0, -0.5f}, {10, 1});
    SceneObject* body = SceneObject::Create("body");
    body->transform()->SetPosition({0, 1});
    body->AddComponent<RigidBody2D>();
    body->AddComponent<ContactProbe>();
    SceneObject* foot = SceneObject::Create("foot", body->transform());
    foot->transform()->SetLocalPosition({0, -0.5f});
    foot->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    foot->AddComponent<ContactProbe>();
    ASSERT_TRUE(RunUntil([] { return HeardAny("foot", "begin"); }));
    EXPECT_EQ(Count("body", "begin"), 1);
    EXPECT_EQ(Journal()[0].who, "body");  // the body's object first
}

// Layers 8 and 9 fall on a floor of layer 0; the matrix lets one through.
TEST_F(ContactReportTest, LayerMatrixDecidesWhatCollides) {
    auto& world = PhysicsWorld::Get();
    world.SetLayerCollision(8, 0, false);
    EXPECT_FALSE(world.GetLayerCollision(0, 8));  // both ways
    EXPECT_TRUE(world.GetLayerCollision(9, 0));
    EXPECT_EQ(world.LayerCollisionMask(8), ~LayerMask::Of(0));

    StaticBox("floor", {0, -0.5f}, {20, 1});
    SceneObject* ghost = Ball("ghost", {-2, 1}, 0.5f);
    SceneObject* solid = Ball("solid", {2, 1}, 0.5f);
    ghost->layer = 8;
    solid->layer = 9;
    Frames(60);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);

    // A layer change at run time refilters: the solid one drops through too.
    solid->layer = 8;
    Frames(60);
    EXPECT_LT(solid->transform()->position().y, -1.0f);

    // Turning the pair back on catches a new ball.
    world.SetLayerCollision(0, 8, true);
    SceneObject* late = Ball("late", {0, 1}, 0.5f);
    late->layer = 8;
    Frames(60);
    EXPECT_NEAR(late->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(ContactReportTest, ClearResetsSettingsAndMatrix) {
    auto& world = PhysicsWorld::Get();
    world.SetLayerCollision(3, 4, false);
    world.settings.gravity = {0, 0};
    Ball("ball", {0, 0}, 0.5f);
    world.Clear();
    EXPECT_TRUE(world.GetLayerCollision(3, 4));
    EXPECT_EQ(world.settings.gravity, Vector2(0, -9.81f));
    EXPECT_EQ(world.BodyCount(), 0u);
}
