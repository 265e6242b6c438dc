/*
 * Checks overlap and ray queries against a fixed row of shapes, each on its own layer so that a
 * mask can pick it out. The fixture builds the scene before each test, and the queries run
 * straight away, without a frame in between. Results are compared by object name, with a fixed
 * word for no hit. The last test adds a moving body to show when queries notice a changed
 * transform.
 */
#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace Ombrix::Engine;
using namespace PhysicsTest;

namespace {
// Static shapes on known layers:
//   circle "c" r=1 at (0,0) layer 8; box "b" 2x2 at (4,0) layer 9; trigger circle "t" r=1 at (8,0) layer 10;
//   edge "e" from (-1,4) to (1,4) layer 11.
class Physics2DQueryTest : public PhysicsTestBase {
protected:
    void SetUp() override {
        PhysicsTestBase::SetUp();
        circle = Shape("c", {0, 0}, 8);
        circle->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
        box = Shape("b", {4, 0}, 9);
        box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        trigger = Shape("t", {8, 0}, 10);
        auto* t = trigger->AddComponent<CircleCollider2D>();
        t->SetRadius(1.0f);
        t->SetTrigger(true);
        edge = Shape("e", {0, 4}, 11);
        edge->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});
    }

    static SceneObject* Shape(const char* name, Vector2 at, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->layer = layer;
        o->transform()->SetPosition(at);
        return o;
    }

    // A missing collider becomes "none", so a miss can stand in the same table as a hit and a
    // failure prints a readable name.
    static std::string NameOf(Collider2D* c) { return c ? c->name() : "none"; }

    SceneObject *circle = nullptr, *box = nullptr, *trigger = nullptr, *edge = nullptr;
};

}  // namespace

TEST_F(Physics2DQueryTest, OverlapCircleTestsExactShapesAndMasks) {
    struct Case {
        Vector2 center;
        float radius;
        uint32_t mask;
        const char* expected;
    };
    // The numbers sit just either side of touching. From x 1.5 a radius of 0.6 reaches back to
    // 0.9, inside the circle's edge at 1, while 0.4 stops at 1.1. The edge at y 4 is reached from
    // 4.2 with radius 0.3 (down to 3.9) but not from 4.4 (down to 4.1).
    const Case cases[] = {
        {{1.5f, 0}, 0.6f, LayerMask::kAll, "c"},
        {{1.5f, 0}, 0.4f, LayerMask::kAll, "none"},
        // The boxes around the circles meet, the circles do not.
        {{1.2f, 1.2f}, 0.5f, LayerMask::kAll, "none"},
        {{2.6f, 0}, 0.5f, LayerMask::Of(9), "b"},
        {{2.6f, 0}, 0.5f, LayerMask::Of(8), "none"},
        {{2.0f, 0}, 1.5f, LayerMask::Of({8, 9}), "c"},
        {{2.0f, 0}, 1.5f, LayerMask::Of(9), "b"},
        {{8.5f, 0}, 0.1f, LayerMask::kAll, "t"},
        {{0.5f, 4.2f}, 0.3f, LayerMask::Of(11), "e"},
        {{0.5f, 4.4f}, 0.3f, LayerMask::Of(11), "none"},
        {{0, 0}, 0.1f, LayerMask::kNone, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(Physics2D::OverlapCircle(c.center, c.radius, c.mask)), c.expected)
            << "at (" << c.center.x << ", " << c.center.y << ") r " << c.radius;

    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapCircleAll({2, 0}, 1.5f)) names.push_back(c->name());
    // Sorted because the test does not depend on the order in which the shapes are found. The
    // query covers x 0.5 to 3.5, which meets the circle and the box but stops short of the trigger
    // at 7.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c"}));
}

TEST_F(Physics2DQueryTest, OverlapPointFindsContainingShapes) {
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.5f, 0.5f})), "c");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.8f, 0.8f})), "none");  // inside the box around it only
    // Close to a corner of the box, which spans 3 to 5 across and -1 to 1 up.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({4.9f, -0.9f})), "b");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({4.9f, -0.9f}, LayerMask::Of(8))), "none");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.0f, 4.0f})), "none");  // edges contain nothing
}

TEST_F(Physics2DQueryTest, TriggersCanBeLeftOutOfQueries) {
    PhysicsWorld::Get().settings.queriesHitTriggers = false;
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({8, 0}, 0.5f)), "none");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({8, 0})), "none");
    // The ray runs from x 6 to 11, straight through the trigger at 7 to 9, so a miss can come from
    // the setting alone.
    EXPECT_FALSE(Physics2D::Raycast({6, 0}, {1, 0}, 5));
}

TEST_F(Physics2DQueryTest, RaycastHitsTheNearestShapeInTheMask) {
    RaycastHit2D hit = Physics2D::Raycast({-3, 0}, {2, 0}, 20);  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "c");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    // Travelled distance over the full length: 2 / 20. If the direction's length of 2 counted, the
    // fraction would be half of that.
    EXPECT_NEAR(hit.fraction, 0.1f, 1e-5f);

    hit = Physics2D::Raycast({-3, 0}, {1, 0}, 20, LayerMask::Of({9, 10}));
    ASSERT_TRUE(hit);
    // With the circle masked out, the ray passes through it to the box's left side at x 3, 6 units
    // away.
    EXPECT_EQ(hit.collider->name(), "b");
    EXPECT_NEAR(hit.distance, 6.0f, 0.02f);  // the box's skin is a centimetre

    EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 1.5f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {0, 1}, 20));    // misses everything
    // Coming down from y 10, the ray meets the edge at y 4 before the top of the circle at y 1.
    EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}).collider->name(), "e");
}

TEST_F(Physics2DQueryTest, RaycastFromInsideHitsAtTheOrigin) {
    // A ray of length zero acts as a point test: it still reports the shape around its origin.
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {1, 0}, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "c");
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, Vector2(0.2f, 0.1f));
    // Distance 0 outside every shape: nothing.
    EXPECT_FALSE(Physics2D::Raycast({2, 0}, {1, 0}, 0));
    // Inside, but masked out: the ray goes on to the box.
    hit = Physics2D::Raycast({0.2f, 0}, {1, 0}, 10, LayerMask::Of(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "b");
}

TEST_F(Physics2DQueryTest, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    SceneObject* ball = Ball("ball", {0, 10}, 0.5f);
    ball->layer = 12;
    ball->GetComponent<RigidBody2D>()->SetGravityScale(0);
    Collider2D* found = Physics2D::OverlapPoint({0, 10}, LayerMask::Of(12));
    ASSERT_NE(found, nullptr);  // a new collider is queryable at once
    EXPECT_EQ(found->attachedRigidbody(), ball->GetComponent<RigidBody2D>());

    ball->transform()->SetPosition({20, 10});
    // Moving the transform alone does not move the body, so the old place still answers until the
    // transforms are synced.
    EXPECT_NE(Physics2D::OverlapPoint({0, 10}, LayerMask::Of(12)), nullptr);
    PhysicsWorld::Get().SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}, LayerMask::Of(12)), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({20, 10}, LayerMask::Of(12)), nullptr);

    ball->SetActive(false);
    // Deactivating takes the collider out of queries at once, with no sync or step.
    EXPECT_EQ(Physics2D::OverlapPoint({20, 10}, LayerMask::Of(12)), nullptr);
}
