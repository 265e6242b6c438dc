#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {
class LayoutGroupTest : public TestSupport::EngineTest {
protected:
    RectTransform* Item(RectTransform* parent, Vector2 size) {
        auto* rt = RectTransform::Create("item", parent);
        rt->SetSizeDelta(size);
        return rt;
    }
    // The item's rect in the group's local coordinates (y up, the group's pivot at the origin).
    static Rect Placed(RectTransform* item) {
        Rect r = item->rect();
        Vector3 p = item->localPosition();
        return {r.x + p.x, r.y + p.y, r.width, r.height};
    }
};
}  // namespace

TEST_F(LayoutGroupTest, StacksActiveChildrenInsideThePadding) {
    // A 300 x 400 group centred on its pivot: x from -150, top at y = 200.
    auto* group = RectTransform::Create("group");
    group->SetSizeDelta({300, 400});
    auto* layout = group->sceneObject()->AddComponent<LayoutGroup>();
    layout->paddingLeft = 10;
    layout->paddingTop = 20;
    layout->spacing = 5;
    auto* a = Item(group, {100, 50});
    auto* skipped = Item(group, {100, 50});
    skipped->sceneObject()->SetActive(false);
    auto* b = Item(group, {60, 30});
    b->SetPivot({0.0f, 1.0f});
    layout->Rebuild();
    EXPECT_EQ(Placed(a), (Rect{-140, 130, 100, 50}));
    EXPECT_EQ(Placed(b), (Rect{-140, 95, 60, 30}));

    // Centred across, children as wide as the group, in a row.
    layout->axis = LayoutAxis::Horizontal;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->controlCrossSize = true;
    layout->paddingTop = 0;
    layout->paddingLeft = 0;
    layout->Rebuild();
    // A row of 100 + 5 + 60 centred in 300: starts at -82.5; both are 400 tall.
    EXPECT_EQ(Placed(a), (Rect{-82.5f, -200, 100, 400}));
    EXPECT_EQ(Placed(b), (Rect{22.5f, -200, 60, 400}));

    // Content that grows with its children (a scroll view's list).
    layout->axis = LayoutAxis::Vertical;
    layout->controlCrossSize = false;
    layout->fitContent = true;
    layout->paddingTop = layout->paddingBottom = 10;
    b->SetSizeDelta({60, 500});
    layout->Rebuild();
    EXPECT_FLOAT_EQ(group->rect().height, 10 + 400 + 5 + 500 + 10);
}
