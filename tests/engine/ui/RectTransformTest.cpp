#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {

class RectTransformTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A 400 x 200 root centred at world (1000, 500), drawn twice as large.
        parent = RectTransform::Create("parent");
        parent->SetSizeDelta({400.0f, 200.0f});
        parent->SetPosition({1000.0f, 500.0f, 0.0f});
        parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    }
    RectTransform* parent = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 localPosition;  // the pivot, from the parent's pivot
        Rect rect;              // own rect around the pivot
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {0, 0, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 90}, {-50, -50, 50, 50}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160}},
        {"stretched across, pivot at its foot",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {0, 5},
         {-200, 0, 400, 30}},
        {"stretched up and down, pivot top-left",
         {0.25f, 0},
         {0.25f, 1},
         {0, 1},
         {0, -10},
         {60, -20},
         {-100, 90},
         {0, -180, 60, 180}},
        {"partial anchors, odd pivot",
         {0.2f, 0.2f},
         {0.6f, 0.8f},
         {0.25f, 0.75f},
         {4, -6},
         {10, 20},
         {-76, 24},
         {-42.5f, -105, 170, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = RectTransform::Create(c.what, parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        ExpectNear(rt->localPosition().XY(), c.localPosition, "local position");
        Rect r = rt->rect();
        ExpectNear(r.min(), c.rect.min(), "rect min");
        ExpectNear(r.size(), c.rect.size(), "rect size");
        // World corners go through the parent's placement: x2 around (1000, 500).
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        Vector2 bl = Vector2{1000, 500} + (c.localPosition + c.rect.min()) * 2.0f;
        Vector2 tr = Vector2{1000, 500} + (c.localPosition + c.rect.max()) * 2.0f;
        ExpectNear(corners[0].XY(), bl, "bottom-left corner");
        ExpectNear(corners[1].XY(), {bl.x, tr.y}, "top-left corner");
        ExpectNear(corners[2].XY(), tr, "top-right corner");
        ExpectNear(corners[3].XY(), {tr.x, bl.y}, "bottom-right corner");
        SceneObject::DestroyImmediate(rt->sceneObject());
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRect) {
    auto* stretched = RectTransform::Create("stretched", parent);
    stretched->Stretch(10.0f);
    auto* corner = RectTransform::Create("corner", stretched);
    corner->SetAnchor({1.0f, 1.0f});
    corner->SetSizeDelta({20.0f, 20.0f});

    parent->SetSizeDelta({600.0f, 300.0f});
    EXPECT_EQ(stretched->rect().size(), Vector2(580.0f, 280.0f));
    // The grandchild stays at the top-right corner of its resized parent.
    ExpectNear(corner->localPosition().XY(), {290.0f, 140.0f}, "corner");

    // Offsets move the edges: 10 in from the left and bottom, 30 and 40 in from the right and top.
    stretched->SetOffsetMin({10.0f, 20.0f});
    stretched->SetOffsetMax({-30.0f, -40.0f});
    EXPECT_EQ(stretched->rect().size(), Vector2(560.0f, 240.0f));
    ExpectNear(stretched->localPosition().XY(), {-10.0f, -10.0f}, "after offsets");
    ExpectNear(stretched->offsetMin(), {10.0f, 20.0f}, "offsetMin");
    ExpectNear(stretched->offsetMax(), {-30.0f, -40.0f}, "offsetMax");
}

TEST_F(RectTransformTest, PositionsWrittenFromOutsideBecomeTheAnchoredPosition) {
    auto* rt = RectTransform::Create("moved", parent);
    rt->SetAnchor({0.0f, 0.0f});
    rt->SetAnchoredPosition({50.0f, 50.0f});

    // A world move (x2 scale of the parent) shows in the anchored position at once.
    rt->SetPosition(rt->position() + Vector3{20.0f, -40.0f, 0.0f});
    ExpectNear(rt->anchoredPosition(), {60.0f, 30.0f}, "after a world move");
    // And survives a re-layout of the parent.
    parent->SetSizeDelta({500.0f, 200.0f});
    ExpectNear(rt->anchoredPosition(), {60.0f, 30.0f}, "after the parent grew");
    ExpectNear(rt->localPosition().XY(), {-250.0f + 60.0f, -100.0f + 30.0f}, "placed from the new corner");

    // A transform tween moves it just the same.
    Tweens::LocalMove(rt, {0.0f, 0.0f, 0.0f}, 0.1f);
    Frames(10);
    ExpectNear(rt->anchoredPosition(), {250.0f, 100.0f}, "after the tween");
}

TEST_F(RectTransformTest, ARectFollowsANewParentAndAnyResizeAboveIt) {
    auto* other = RectTransform::Create("other");
    other->SetSizeDelta({50.0f, 80.0f});
    auto* middle = RectTransform::Create("middle", parent);
    middle->Stretch();
    auto* child = RectTransform::Create("child", middle);
    child->Stretch(5.0f);
    EXPECT_EQ(child->rect().size(), Vector2(390.0f, 190.0f));
    // A size change two levels up reaches it.
    parent->SetSizeDelta({300.0f, 100.0f});
    EXPECT_EQ(child->rect().size(), Vector2(290.0f, 90.0f));
    // So does a new parent of its parent, and a new parent of its own.
    middle->SetParent(other);
    EXPECT_EQ(child->rect().size(), Vector2(40.0f, 70.0f));
    child->SetParent(parent);
    EXPECT_EQ(child->rect().size(), Vector2(290.0f, 90.0f));
    // Under a plain transform a stretched rect has only its own size delta.
    child->SetParent(SceneObject::Create("plain")->transform());
    EXPECT_EQ(child->rect().size(), Vector2(-10.0f, -10.0f));
}
