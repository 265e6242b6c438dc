/*
 * Checks how CanvasFollowDevice sets up a CanvasScaler for portrait and landscape screens of
 * several aspects. One canvas lives through the whole table: each case changes the screen size,
 * runs a frame for the component to react, then compares the chosen settings and the scale that
 * the canvas computes from them.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/stack/CanvasFollowDevice.h"

using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;

namespace {
class CanvasFollowDeviceTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        // The screen size is static on Canvas and would carry over into the next test.
        UI::Canvas::SetScreenSize({});
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(CanvasFollowDeviceTest, MatchesWidthOnNarrowScreensAndHeightOnWideOnes) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        float match;
        float scale;
    };
    // 540x1200 has aspect 0.45, below the reference's 0.5625, so the width decides: 540 / 1080 =
    // 0.5. 720x960 is 0.75, above it, so the height decides: 960 / 1920 = 0.5.
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, 1.0f, 0.5f},   // our own screen: the reference's aspect
        {{540, 1200}, {1080, 1920}, 0.0f, 0.5f},  // taller: keep the width
        {{720, 960}, {1080, 1920}, 1.0f, 0.5f},   // wider: keep the height
        {{960, 540}, {1920, 1080}, 1.0f, 0.5f},   // landscape at the reference's aspect
        {{800, 540}, {1920, 1080}, 0.0f, 800.0f / 1920.0f},
    };
    auto* root = UI::RectTransform::Create("Canvas");
    auto* canvas = root->sceneObject()->AddComponent<UI::Canvas>();
    auto* follow = root->sceneObject()->AddComponent<CanvasFollowDevice>();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        UI::Canvas::SetScreenSize(c.screen);
        Frames(1);
        // The test adds no scaler, so finding one is itself a check.
        auto* scaler = root->sceneObject()->GetComponent<UI::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->uiScaleMode, UI::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->referenceResolution, c.reference);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_EQ(follow->IsInvert, c.screen.x < c.screen.y);
        EXPECT_FLOAT_EQ(follow->refAspect, c.reference.x / c.reference.y);
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    }
}
