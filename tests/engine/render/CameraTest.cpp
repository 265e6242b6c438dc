/*
 * Holds the mapping from window pixel to logical screen to world, and back again, to known
 * numbers, then checks how cameras are chosen and ordered. The letterbox scales and centres the
 * 540 x 960 logical screen in a window; the camera maps logical pixels, with y down, to world
 * units, with y up. A pointer position needs both steps in that order. The main camera depends on
 * the tag, on the component being enabled and on its object being active.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/Camera.h"

using namespace Ombrix::Engine;

namespace {
class CameraTest : public TestSupport::EngineTest {
protected:
    // `size` is half the visible height in world units. The default tag is the one Camera::main()
    // prefers, so a test that wants an ordinary camera must pass another.
    Camera* MakeCamera(Vector2 at, float size, const char* tag = "MainCamera") {
        SceneObject* o = SceneObject::Create("Camera");
        o->tag = tag;
        o->transform()->SetLocalPosition(at);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }
};

void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}
}  // namespace

TEST_F(CameraTest, ScreenAndWorldMapBothWays) {
    // 540 x 960 logical pixels; size 4.8 shows 9.6 units: 100 pixels per unit.
    Camera* camera = MakeCamera({1.0f, -2.0f}, 4.8f);
    ExpectNear(camera->WorldToScreenPoint({1.0f, -2.0f}).XY(), {270.0f, 480.0f});
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 0.0f}).XY(), {1.0f - 2.7f, -2.0f + 4.8f});
    ExpectNear(camera->ScreenToWorldPoint({540.0f, 960.0f}).XY(), {1.0f + 2.7f, -2.0f - 4.8f});
    EXPECT_NEAR(camera->worldWidth(), 5.4f, 1e-4f);
    // (-40, 1200) lies outside the screen: the mapping must not clamp, or the way back would give
    // another point.
    for (Vector2 p : {Vector2{0, 0}, Vector2{123.5f, 900.25f}, Vector2{-40, 1200}, Vector2{540, 1}}) {
        Vector3 world = camera->ScreenToWorldPoint(p);
        ExpectNear(camera->WorldToScreenPoint(world).XY(), p);
    }
    // Moving the camera right moves the world left on screen.
    camera->transform()->SetLocalPosition({2.0f, -2.0f});
    ExpectNear(camera->WorldToScreenPoint({1.0f, -2.0f}).XY(), {170.0f, 480.0f});
}

TEST_F(CameraTest, LetterboxFitsTheLogicalScreenAndMapsPointers) {
    struct Case {
        int outW, outH;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {540, 960, 1.0f, 0.0f, 0.0f},     // exact
        {1080, 1920, 2.0f, 0.0f, 0.0f},   // high-DPI
        {1000, 960, 1.0f, 230.0f, 0.0f},  // wide: bars left and right
        {540, 1200, 1.0f, 0.0f, 120.0f},  // tall: bars above and below
        {270, 960, 0.5f, 0.0f, 240.0f},   // narrow and tall
    };
    Camera* camera = MakeCamera({0.0f, 0.0f}, 4.8f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
        // The smaller of the two ratios wins. 1000 x 960 gives min(1.85, 1) = 1 and leaves (1000 -
        // 540) / 2 = 230 at each side; 270 x 960 gives 0.5, a picture 480 high with (960 - 480) /
        // 2 = 240 above it.
        Letterbox box = Letterbox::Fit(c.outW, c.outH, 540, 960);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
        // The corners of the picture are the corners of the logical screen.
        ExpectNear(box.ToLogical({c.offsetX, c.offsetY}), {0.0f, 0.0f});
        ExpectNear(box.ToLogical({c.outW - c.offsetX, c.outH - c.offsetY}), {540.0f, 960.0f});
        // Window pixel -> logical -> world -> logical -> window pixel.
        Vector2 window{c.outW * 0.3f, c.outH * 0.7f};
        Vector3 world = camera->ScreenToWorldPoint(box.ToLogical(window));
        ExpectNear(box.ToOutput(camera->WorldToScreenPoint(world).XY()), window, 1e-2f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, 5.0f, "Untagged");
    Camera* tagged = MakeCamera({}, 5.0f);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // The tagged camera is still inactive here, so disabling the other one leaves none to return.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->sceneObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(CameraTest, ActiveCamerasComeInDepthOrder) {
    Camera* a = MakeCamera({}, 5.0f);
    Camera* b = MakeCamera({}, 5.0f);
    Camera* c = MakeCamera({}, 5.0f);
    a->depth = 2.0f;
    b->depth = -1.0f;
    c->depth = 2.0f;
    // b comes first with depth -1; a and c share depth 2 and keep the order in which they were
    // made.
    EXPECT_EQ(Camera::AllActive(), (std::vector<Camera*>{b, a, c}));
    EXPECT_TRUE(a->Sees(0));
    a->cullingMask = 1u << 3;
    EXPECT_TRUE(a->Sees(3));
    EXPECT_FALSE(a->Sees(0));
    // A 32-bit mask has no bit 40, and shifting 1u that far is undefined in C++, so an index past
    // the mask has to give false.
    EXPECT_FALSE(a->Sees(40));
}
