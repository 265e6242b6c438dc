/*
 * Checks how panels make room for a banner. A moving panel switches between two positions as the
 * banner comes and goes; an inset panel shrinks when it first shows and then stays so. The first
 * two tests post the banner event themselves, while the last lets the ads facade post it through a
 * full start-up.
 */
#include "AdsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/CanvasDetechBanner.h"

using namespace Ombrix::Engine;
using ServicesTest::AdsFixture;

namespace {

class CanvasDetechBannerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        canvas = UI::RectTransform::Create("Canvas");
        canvas->sceneObject()->AddComponent<UI::Canvas>();
        // A bar anchored at the bottom centre, and a panel stretched over the whole screen.
        bar = UI::RectTransform::Create("Bar", canvas);
        bar->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        bar->SetAnchoredPosition({0.0f, 250.0f});
        bar->SetSizeDelta({940.0f, 190.0f});
        screen = UI::RectTransform::Create("Screen", canvas);
        screen->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // Zero offsets make the panel fill its parent exactly, so later offsets equal the insets
        // alone.
        screen->SetOffsetMin({});
        screen->SetOffsetMax({});
        // The two positions are for a hidden banner (250 high) and a shown one (320 high).
        moving = CanvasDetechBanner::AddMoving(bar, {0.0f, 250.0f}, {0.0f, 320.0f});
        // 160 is taken off at the bottom and 40 at the top. The top offset counts downwards, so it
        // reads back as -40.
        inset = CanvasDetechBanner::AddInset(screen, 160.0f, 40.0f);
    }
    // Posts the same event as the facade does, so these tests need no ads at all.
    static void Post(bool shown) {
        Ombrix::EventPayload payload{Ombrix::ToEventValue(shown)};
        Ombrix::EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, &payload);
    }

    UI::RectTransform* canvas = nullptr;
    UI::RectTransform* bar = nullptr;
    UI::RectTransform* screen = nullptr;
    CanvasDetechBanner* moving = nullptr;
    CanvasDetechBanner* inset = nullptr;
};

struct Step {
    bool shown;
    Vector2 barPosition;
    Vector2 screenOffsetMin;
    Vector2 screenOffsetMax;
};

TEST_F(CanvasDetechBannerTest, PanelsMoveOrInsetWhileTheBannerShowsAndOnlyMovedOnesComeBack) {
    const Step steps[] = {
        {true, {0.0f, 320.0f}, {0.0f, 160.0f}, {0.0f, -40.0f}},
        {false, {0.0f, 250.0f}, {0.0f, 160.0f}, {0.0f, -40.0f}},  // insets stay as they are
        {true, {0.0f, 320.0f}, {0.0f, 160.0f}, {0.0f, -40.0f}},
    };
    // Nothing moves before the banner is seen.
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0.0f, 250.0f}));
    EXPECT_EQ(screen->offsetMin(), Vector2{});
    // Each step starts from the state the last one left. The third shows that insets are set, not
    // added up: they stay 160 and 40 after a second show.
    for (const auto& step : steps) {
        Post(step.shown);
        EXPECT_EQ(bar->anchoredPosition(), step.barPosition) << step.shown;
        EXPECT_EQ(screen->offsetMin(), step.screenOffsetMin) << step.shown;
        EXPECT_EQ(screen->offsetMax(), step.screenOffsetMax) << step.shown;
        EXPECT_EQ(CanvasDetechBanner::isShowBanner, step.shown);
    }
}

TEST_F(CanvasDetechBannerTest, AHiddenPanelIgnoresTheBannerAndTakesItsLastStateWhenShown) {
    bar->sceneObject()->SetActive(false);
    // The panel is inactive and does not move, but the banner state is kept and applied once it
    // becomes active again.
    Post(true);
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0.0f, 250.0f}));
    bar->sceneObject()->SetActive(true);
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0.0f, 320.0f}));
    bar->sceneObject()->SetActive(false);
    Post(false);
    bar->sceneObject()->SetActive(true);
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0.0f, 250.0f}));
}

TEST_F(CanvasDetechBannerTest, TheFacadesBannerMovesThePanels) {
    // With the limit at 0, level 1 is enough for a banner. It has to be set before StartAds copies
    // the record.
    info.LevelStartShowBanner = 0;
    StartAds(1);
    EXPECT_TRUE(API::IsBannerShowing);
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0.0f, 320.0f}));
    api->HideBanner();
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0.0f, 250.0f}));
}

}  // namespace
