/*
 * Draws a small test skeleton, the badge, through the render system and checks pixels of the
 * finished frame, so that posing, sorting, culling and painting are tested together. AddBadge puts
 * a badge in the scene, Pixel draws a new frame and reads from it, and Near compares the colour
 * with the one expected. Where pixels cannot tell how a result was reached, the tests read the
 * counters of SkeletonPictures and SkeletonDrawer. The made() count is only compared with an
 * earlier reading, while the drawer's stats are reset just before the frames they should cover.
 */
#include "AnimFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDrawer.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/anim/SkeletonPictures.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderFixture.h"

using namespace Ombrix::Engine;

namespace {
class SkeletonDrawingTest : public RenderFixture {
protected:
    // A badge at `at` (world units; 100 pixels per unit, world (0, 0) at pixel (270, 480)).
    SkeletonAnimation* AddBadge(Vector2 at = {}, SkeletonDrawMode mode = SkeletonDrawMode::Auto) {
        // A world point (x, y) lands on pixel (270 + 100x, 480 - 100y), the rule behind the probe
        // positions of the world badges. The square at (1.5, 0) is thus at pixel (420, 480). A
        // failed load is only recorded here, and the badge is still returned.
        auto* o = SceneObject::Create("badge");
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<SkeletonAnimation>();
        EXPECT_TRUE(s->SetSkeletonData(AnimFixture::Badge(), {}));
        s->drawMode = mode;
        return s;
    }

    // Draws before it reads, so a change made just before the call shows. Further probes of the
    // same frame can use ScreenPixel, which reads without drawing again.
    Color32 Pixel(int x, int y) {
        RenderSystem::Get().DrawFrame();
        return ScreenPixel(x, y);
    }

    // The tolerance holds for each colour channel on its own. Alpha is not compared.
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
};
}  // namespace

TEST_F(SkeletonDrawingTest, EveryModeDrawsTheShapesWhereTheDataPutsThem) {
    struct Case {
        SkeletonDrawMode mode;
        int tolerance;
    };
    // The pictures have to match within 2 levels per channel, the other two modes within 6.
    for (Case c : {Case{SkeletonDrawMode::Pictures, 2}, Case{SkeletonDrawMode::Shapes, 6},
                   Case{SkeletonDrawMode::Mesh, 6}}) {
        SCOPED_TRACE(int(c.mode));
        // A fresh scene for each mode: a badge left from the mode before would cover the same
        // pixels and could hide a mode that draws nothing. The camera has to be made again for the
        // new scene.
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Modes");
        camera = MakeCamera(Color::Black());
        AddBadge({}, c.mode);
        RenderSystem::Get().DrawFrame();
        // One copy of the frame serves all the probes below, so they judge the same drawing.
        Image frame = RenderSystem::Get().ReadScreenPixels();
        EXPECT_PRED3(Near, frame.GetPixel(270, 480), Rgb(0xFF0000), c.tolerance) << "the disc's middle";
        EXPECT_PRED3(Near, frame.GetPixel(320, 480), Rgb(0xFF0000), c.tolerance);
        EXPECT_PRED3(Near, frame.GetPixel(370, 480), Rgb(0x0000FF), c.tolerance) << "the outline on the edge";
        EXPECT_PRED3(Near, frame.GetPixel(270, 383), Rgb(0x0000FF), c.tolerance);
        EXPECT_PRED3(Near, frame.GetPixel(270, 365), Rgb(0x000000), c.tolerance) << "outside the outline";
        // The corner probed next lies 28 pixels right of and above this centre. Seen along the
        // axes of a square turned by 30 degrees, (0.28, 0.28) becomes about (0.38, 0.10), so it
        // falls outside a half side that is over 0.28 but under 0.38.
        EXPECT_PRED3(Near, frame.GetPixel(420, 480), Rgb(0x00FF00), c.tolerance) << "the square's bone";
        // Turned 30 degrees: a corner of the unturned square at (0.28, 0.28) from its centre is outside.
        EXPECT_PRED3(Near, frame.GetPixel(448, 452), Rgb(0x000000), c.tolerance);
        EXPECT_PRED3(Near, frame.GetPixel(270, 630), Rgb(0xFFFFFF), c.tolerance) << "the line, y up";
        EXPECT_PRED3(Near, frame.GetPixel(270, 330), Rgb(0xFFFF00), c.tolerance) << "the dot, y up";
    }
}

TEST_F(SkeletonDrawingTest, SortsCullsAndMovesLikeAnyWorldRenderer) {
    auto* back = AddBadge();
    // This disc's centre is at pixel 320 and the other's at 270. Pixel 290 is inside both, so its
    // colour tells which of them was drawn last.
    auto* front = AddBadge({0.5f, 0.0f});
    front->skeleton()->SetSlotColor("disc", Color::FromHex(0x808080));  // the disc shows grey
    EXPECT_PRED3(Near, Pixel(290, 480), Rgb(0x800000), 2) << "the later sibling on top";
    back->orderInLayer = 1;
    EXPECT_PRED3(Near, Pixel(290, 480), Rgb(0xFF0000), 2) << "a higher order on top";
    // The order of 1 set above stays in force, yet this badge goes underneath: the sorting layer
    // is compared before the order within it.
    back->sortingLayer = "Back";
    EXPECT_PRED3(Near, Pixel(290, 480), Rgb(0x800000), 2) << "a later sorting layer on top";

    // Pixel 190 is 80 from this badge's centre, inside its disc, and 130 from the other's, outside
    // that one. Black there can only mean that this badge was left out.
    back->sceneObject()->layer = 5;
    camera->cullingMask = ~(1u << 5);
    EXPECT_PRED3(Near, Pixel(190, 480), Rgb(0x000000), 2) << "the camera does not see layer 5";
    camera->cullingMask = ~0u;

    // World (-1, 2) is pixel (170, 280). At half scale the square sits 1.5 * 0.5 = 0.75 units to
    // the right, hence the 75 pixels in the second probe.
    front->sceneObject()->transform()->SetPosition({-1.0f, 2.0f});
    front->sceneObject()->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_PRED3(Near, Pixel(170, 280), Rgb(0x800000), 2) << "placed by its transform, at once";
    EXPECT_PRED3(Near, Pixel(170 + 75, 280), Rgb(0x00FF00), 2);
}

TEST_F(SkeletonDrawingTest, OpacityAndTheRendererColourTint) {
    auto* badge = AddBadge();
    // Half of 0xFF over the black background gives about 0x80.
    badge->SetOpacity(0.5f);
    EXPECT_PRED3(Near, Pixel(270, 480), Rgb(0x800000), 2);
    // Opacity has to be full again, or the green square below would come out at half strength.
    badge->SetOpacity(1.0f);
    badge->Renderer2D::color = Color::FromHex(0x00FFFF);  // kills the red
    EXPECT_PRED3(Near, Pixel(270, 480), Rgb(0x000000), 2);
    EXPECT_PRED3(Near, Pixel(420, 480), Rgb(0x00FF00), 2);
}

TEST_F(SkeletonDrawingTest, PicturesAreMadeAgainOnlyWhenTheSkeletonChanges) {
    auto* badge = AddBadge({}, SkeletonDrawMode::Pictures);
    RenderSystem::Get().DrawFrame();
    // A running total that is never reset here, so the checks compare it with this reading.
    int64_t first = SkeletonPictures::made();
    EXPECT_GT(first, 0);
    Frames(5);
    EXPECT_EQ(SkeletonPictures::made(), first) << "at rest: copies only";

    // Moving does not remake them; a turn too small to see neither; a real turn does.
    badge->transform()->SetPosition({0.3f, -0.7f});
    badge->transform()->SetLocalRotation(0.05f);
    Frames(1);
    EXPECT_EQ(SkeletonPictures::made(), first);
    badge->transform()->SetLocalRotation(10.0f);
    Frames(1);
    int64_t turned = SkeletonPictures::made();
    EXPECT_GT(turned, first);

    // Switching the dot back and forth finds the picture of each made.
    badge->state()->SetAnimation(0, "swap", true);
    Frames(1);
    EXPECT_EQ(SkeletonPictures::made(), turned + 1) << "only the dot's run";
    // Clearing the tracks alone would not bring the first dot back; the setup pose does. Playing
    // the swap again must then leave the count alone, which shows that the pictures of both dots
    // were kept.
    badge->state()->ClearTracks();
    badge->skeleton()->SetToSetupPose();
    Frames(2);
    badge->state()->SetAnimation(0, "swap", true);
    Frames(2);
    EXPECT_EQ(SkeletonPictures::made(), turned + 1);
    // The badge's origin is at pixel (300, 550). The dot, 1.5 units above it, turned by 10 degrees
    // lies at (-1.5 sin 10, 1.5 cos 10), about (-0.26, 1.48), so 26 pixels to the left and 148 up.
    EXPECT_PRED3(Near, ScreenPixel(270 + 30 - 26, 480 + 70 - 148), Rgb(0xFF00FF), 2);
}

// A pooled or hidden skeleton gives its pictures back, and shows as before once it is active again.
TEST_F(SkeletonDrawingTest, AHiddenSkeletonKeepsNoPicturesAndShowsAgainWhenActive) {
    auto* badge = AddBadge({}, SkeletonDrawMode::Pictures);
    Color32 shown = Pixel(270, 480);
    ASSERT_PRED3(Near, shown, Rgb(0xFF0000), 2);
    EXPECT_GT(badge->pictureTexels(), 0);

    badge->sceneObject()->SetActive(false);
    // Checked before another frame is drawn: deactivating gives the pictures back by itself.
    EXPECT_EQ(badge->pictureTexels(), 0);
    EXPECT_PRED3(Near, Pixel(270, 480), Rgb(0x000000), 2);

    // Read after the hidden frame, so the rise checked below comes from showing the badge again.
    int64_t before = SkeletonPictures::made();
    badge->sceneObject()->SetActive(true);
    EXPECT_PRED3(Near, Pixel(270, 480), shown, 2);
    EXPECT_GT(SkeletonPictures::made(), before);
    EXPECT_GT(badge->pictureTexels(), 0);
}

TEST_F(SkeletonDrawingTest, SkeletonsOutsideTheViewAreNotPainted) {
    // World x of 10 is 1000 pixels to the right of the middle.
    AddBadge({10.0f, 0.0f}, SkeletonDrawMode::Pictures);
    int64_t before = SkeletonPictures::made();
    SkeletonDrawer::Get().ResetStats();
    RenderSystem::Get().DrawFrame();
    EXPECT_EQ(SkeletonPictures::made(), before);
    EXPECT_GT(SkeletonDrawer::Get().stats().culled, 0);
    EXPECT_EQ(SkeletonDrawer::Get().stats().pictures, 0);
}

TEST_F(SkeletonDrawingTest, TheUiGraphicDrawsOnTheScreenOrInsideItsCanvas) {
    auto* o = SceneObject::Create("icon");
    o->transform()->SetPosition({100.0f, 200.0f});  // screen pixels, y down
    auto* icon = o->AddComponent<SkeletonGraphic>();
    ASSERT_TRUE(icon->SetSkeletonData(AnimFixture::Badge(), {}));
    // The square at 1.5 units now lies 1.5 * 40 = 60 pixels to the right, and the dot 60 pixels
    // up, at y = 140.
    icon->unitScale = 40.0f;
    EXPECT_EQ(icon->space, DrawSpace::Screen);
    Color32 middle = Pixel(100, 200);
    EXPECT_PRED3(Near, middle, Rgb(0xFF0000), 2) << "on its own, a screen renderer";
    EXPECT_PRED3(Near, ScreenPixel(160, 200), Rgb(0x00FF00), 2) << "+x to the right";
    EXPECT_PRED3(Near, ScreenPixel(100, 140), Rgb(0xFFFF00), 2) << "the skeleton's up is the screen's up";

    // Under a canvas the render system leaves it to the canvas, which draws it with its own placement.
    SkeletonGraphic::SetCanvasTest([](const SceneObject& object) { return object.name == "icon"; });
    int layer = RenderSystem::Get().AddLayer(DrawSpace::Screen, "Default", 0, [icon](DrawContext& dc) {
        // This placement replaces the object's own (100, 200). The square ends up 1.5 * 40 * 2 =
        // 120 pixels to the right of x = 400.
        dc.SetModel(Affine2D::TRS({400.0f, 700.0f}, 0.0f, {2.0f, 2.0f}));
        icon->Draw(dc);
    });
    EXPECT_PRED3(Near, Pixel(100, 200), Rgb(0x000000), 2);
    EXPECT_PRED3(Near, ScreenPixel(400, 700), Rgb(0xFF0000), 2);
    EXPECT_PRED3(Near, ScreenPixel(400 + 120, 700), Rgb(0x00FF00), 2) << "model scale times unit scale";
    // The layer's callback holds a plain pointer to the icon, so it has to go before the icon
    // does.
    RenderSystem::Get().RemoveLayer(layer);
    SkeletonGraphic::SetCanvasTest(nullptr);
    EXPECT_PRED3(Near, Pixel(100, 200), Rgb(0xFF0000), 2);

    // Without a test, an element with a rect transform on it or above it belongs to a canvas.
    struct PanelTransform : Transform {
        using Transform::Transform;
    };
    // Only the parent has the derived transform. No layer draws the icon any more, so being under
    // a canvas leaves its pixel black.
    auto* panel = SceneObject::Create("panel");
    panel->UseTransform<PanelTransform>();
    o->SetParent(panel);
    EXPECT_TRUE(icon->UnderCanvas());
    EXPECT_PRED3(Near, Pixel(100, 200), Rgb(0x000000), 2);
}

// At rest a skeleton is drawn from one picture of its runs put together: it must look the same, and any
// change must show on the very next frame.
TEST_F(SkeletonDrawingTest, ASkeletonAtRestIsOnePictureThatLooksTheSameAndFollowsChanges) {
    auto* badge = AddBadge({0.2f, 0.1f}, SkeletonDrawMode::Pictures);
    auto& drawer = SkeletonDrawer::Get();
    RenderSystem::Get().DrawFrame();
    // Taken from the first frame, before the skeleton has been at rest, as the reference for the
    // single picture.
    Image runs = RenderSystem::Get().ReadScreenPixels();
    drawer.ResetStats();
    RenderSystem::Get().DrawFrame();
    RenderSystem::Get().DrawFrame();
    EXPECT_GT(drawer.stats().wholes, 0) << "drawn as one picture at rest";
    Image whole = RenderSystem::Get().ReadScreenPixels();
    // Keeps the largest difference found in any channel of any pixel, so one wrong pixel is enough
    // to fail.
    int worst = 0;
    for (int y = 0; y < runs.height(); ++y)
        for (int x = 0; x < runs.width(); ++x) {
            Color32 a = runs.GetPixel(x, y), b = whole.GetPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2);

    badge->skeleton()->SetSlotColor("disc", Color::FromHex(0x808080));  // the red disc shows dark red
    EXPECT_PRED3(Near, Pixel(290, 400), Rgb(0x800000), 2) << "a slot's new colour";
    // Lets the skeleton come to rest again, so that the next change also has to replace a settled
    // picture.
    Frames(3);
    badge->transform()->SetPosition({-1.0f, 0.0f});
    EXPECT_PRED3(Near, Pixel(170, 480), Rgb(0x800000), 2) << "moved";
    EXPECT_PRED3(Near, Pixel(290, 400), Rgb(0x000000), 2) << "and gone from where it was";
    Frames(3);
    badge->SetOpacity(0.5f);
    // Both frames drawn after this reset count, so a second frame without changes must not switch
    // to the single picture either.
    drawer.ResetStats();
    EXPECT_PRED3(Near, Pixel(170, 480), Rgb(0x400000), 2) << "faded";
    RenderSystem::Get().DrawFrame();
    EXPECT_EQ(drawer.stats().wholes, 0) << "a faded skeleton shows its parts through each other";
}
