#include <vector>

#include "UiFixture.h"
#include "engine/ui/ScrollSnap.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {

// A 200-unit view in the middle of the screen with five panels 200 apart.
class ScrollSnapTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* view = Panel("View", centre, {200.0f, 80.0f});
        content = RectTransform::Create("Content", view->rectTransform());
        content->SetSizeDelta({200.0f, 80.0f});
        for (int i = 0; i < 5; ++i) RectTransform::Create("Panel", content)->SetSizeDelta({180.0f, 80.0f});
        snap = view->sceneObject()->AddComponent<ScrollSnap>();
        snap->content = content;
        snap->spacing = 200.0f;
        snap->onPanelSelected.AddListener([this](int i) { selected.push_back(i); });
        Frames(1);
    }
    // A drag from the centre by `dx` pixels over `steps` frames, then the release.
    void Drag(float dx, int steps) {
        Down(centre);
        for (int i = 1; i <= steps; ++i) Move(centre + Vector2{dx * float(i) / float(steps), 0.0f});
        Up(centre + Vector2{dx, 0.0f});
    }

    Vector2 centre{270.0f, 480.0f};
    RectTransform* content = nullptr;
    ScrollSnap* snap = nullptr;
    std::vector<int> selected;
};

}  // namespace

TEST_F(ScrollSnapTest, PanelsSitSideBySideAndADragRestsOnTheNearest) {
    EXPECT_FLOAT_EQ(content->GetChild(3)->localPosition().x, 600.0f);
    struct Case {
        float dx;
        int steps;
        int expected;
    };
    // Slow drags: under half a panel comes back, over half goes on; past the ends it stops at the last.
    for (const Case& c : {Case{-80.0f, 20, 0}, Case{-130.0f, 20, 1}, Case{-420.0f, 30, 3},
                          Case{190.0f, 20, 2}, Case{-2000.0f, 40, 4}, Case{2000.0f, 40, 0}}) {
        SCOPED_TRACE(c.dx);
        selected.clear();
        Drag(c.dx, c.steps);
        EXPECT_TRUE(snap->isMoving());
        Frames(60);
        EXPECT_FALSE(snap->isMoving());
        EXPECT_EQ(selected, std::vector<int>{c.expected});
        EXPECT_EQ(snap->SelectedPanel(), c.expected);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200.0f * float(c.expected));
    }
}

TEST_F(ScrollSnapTest, AQuickFlickTurnsOnePageAndPullsPastTheEndsGiveWay) {
    Drag(-60.0f, 3);
    Frames(60);
    EXPECT_EQ(selected, std::vector<int>{1});
    // Past the first panel the content follows the finger only part of the way.
    snap->GoToPanel(0, true);
    Down(centre);
    for (int i = 1; i <= 10; ++i) Move(centre + Vector2{10.0f * float(i), 0.0f});
    EXPECT_GT(content->anchoredPosition().x, 0.0f);
    EXPECT_LT(content->anchoredPosition().x, 60.0f);
    Up(centre + Vector2{100.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(snap->SelectedPanel(), 0);
}

TEST_F(ScrollSnapTest, MovesFromCodeReportTheirPanelToo) {
    // Gliding: reported on arrival, clamped to the panels there are.
    snap->GoToPanel(3);
    Frames(2);
    EXPECT_TRUE(selected.empty());
    EXPECT_NE(content->anchoredPosition().x, -600.0f);
    Frames(60);
    EXPECT_EQ(selected, std::vector<int>{3});
    snap->GoToPanel(9);
    Frames(60);
    EXPECT_EQ(selected, (std::vector<int>{3, 4}));
    // At once, and to the panel it is on already.
    snap->GoToPanel(1, true);
    snap->GoToPanel(1);
    Frames(2);
    EXPECT_EQ(selected, (std::vector<int>{3, 4, 1, 1}));
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200.0f);
    // Panels added later are placed too.
    RectTransform::Create("Panel", content)->SetSizeDelta({180.0f, 80.0f});
    snap->GoToPanel(5, true);
    EXPECT_EQ(snap->SelectedPanel(), 5);
    EXPECT_FLOAT_EQ(content->GetChild(5)->localPosition().x, 1000.0f);
}
