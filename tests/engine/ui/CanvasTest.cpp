/*
 * Checks how a canvas maps reference units to the screen and what its graphics look like once
 * drawn. The scaler tests change the screen size or anchors, run a layout pass and compare scale
 * factors, rect sizes and hit tests, with no pixels involved. The drawing tests build panels or
 * text, run a frame, then compare single pixels or the size the text was drawn at. Each change
 * therefore needs another Frames call before the next check. Screen points have y growing
 * downwards, while anchored positions have y growing upwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

namespace {

class CanvasScalerTest : public UiFixture {};

// Canvases that draw: pixels read back from the headless frame.
class CanvasDrawTest : public UiFixture {
protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already set when any
    // set-up code runs.
    CanvasDrawTest() { renderFrames = true; }

    Color32 Pixel(int x, int y) { return RenderSystem::Get().ReadScreenPixels().GetPixel(x, y); }
    // Each cast keeps only the low eight bits, so 0x00FF00 >> 8 gives 255 for green. Alpha is
    // fixed at 255, so an exact match needs an opaque pixel.
    static Color32 Rgb(unsigned rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }
    Color32 Background() { return Color32::From(RenderSystem::Get().clearColor); }

    // The center is a screen point even when a parent is given: a child centred on its parent
    // repeats the parent's coordinates.
    UI::Image* Solid(const std::string& name, Vector2 center, Vector2 size, unsigned rgb,
                     RectTransform* parent = nullptr) {
        auto* image = Panel(name, center, size, parent);
        image->color = Color::FromHex(rgb);
        return image;
    }
};

}  // namespace

TEST_F(CanvasScalerTest, ScaleFollowsTheMatchedSideOfTheReference) {
    struct Case {
        const char* what;
        ScaleMode mode;
        Vector2 screen;
        float match;
        float expected;
    };
    // The factors follow from a 1080 x 1920 reference: 540 / 1080 = 0.5 by width and 1200 / 1920 =
    // 0.625 by height. Halfway gives sqrt(0.5 * 0.625), about 0.559, not the average 0.5625.
    const Case cases[] = {
        {"our screen is half the reference either way",
         ScaleMode::ScaleWithScreenSize,
         {540, 960},
         0.0f,
         0.5f},
        {"same by height", ScaleMode::ScaleWithScreenSize, {540, 960}, 1.0f, 0.5f},
        {"taller screen, width matched", ScaleMode::ScaleWithScreenSize, {540, 1200}, 0.0f, 0.5f},
        {"taller screen, height matched", ScaleMode::ScaleWithScreenSize, {540, 1200}, 1.0f, 0.625f},
        {"taller screen, halfway: the geometric mean",
         ScaleMode::ScaleWithScreenSize,
         {540, 1200},
         0.5f,
         0.5590170f},
        {"match outside 0..1 is clamped", ScaleMode::ScaleWithScreenSize, {540, 1200}, 3.0f, 0.625f},
        {"constant size", ScaleMode::ConstantPixelSize, {540, 1200}, 0.0f, 2.0f},
    };
    auto* scaler = canvas->sceneObject()->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scaler->uiScaleMode = c.mode;
        // Set for every case, so the screen-size rows also show that this value plays no part in
        // their mode.
        scaler->scaleFactor = 2.0f;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-5f);
        Canvas::SetScreenSize(c.screen);
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
        // The root is measured in canvas units, so it grows as the factor shrinks: 540 / 0.5 =
        // 1080 wide. The tolerance is looser than for the factor because the sizes run into the
        // thousands.
        EXPECT_NEAR(root()->rect().width, c.screen.x / c.expected, 1e-2f);
        EXPECT_NEAR(root()->rect().height, c.screen.y / c.expected, 1e-2f);
    }
    // A broken reference falls back to one unit per pixel.
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The last case left the match at 0, so the zero width is the side being matched and would
    // otherwise be the divisor.
    scaler->referenceResolution = {0.0f, 1920.0f};
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({540, 960}), 1.0f);
}

TEST_F(CanvasScalerTest, ReferenceUnitsLandOnTheScreen) {
    canvas->sceneObject()->AddComponent<CanvasScaler>();
    canvas->UpdateLayout();
    // 100 reference units in from the top-right corner are 50 logical pixels.
    auto* badge = RectTransform::Create("badge", root());
    badge->SetAnchor({1.0f, 1.0f});
    badge->SetSizeDelta({80.0f, 80.0f});
    badge->SetAnchoredPosition({-100.0f, -100.0f});
    canvas->UpdateLayout();
    Vector2 screen = Canvas::WorldToScreen(badge->position().XY());
    EXPECT_NEAR(screen.x, 490.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 50.0f, 1e-3f);
    badge->sceneObject()->AddComponent<UI::Image>();
    // 80 units at half scale are 40 pixels, 20 each side of the centre, so 19 is just inside and
    // 21 just outside.
    EXPECT_EQ(TopAt({490 + 19, 50 - 19}), "badge");
    EXPECT_EQ(TopAt({490 + 21, 50}), "");
}

TEST_F(CanvasDrawTest, LaterSiblingsChildrenAndFrontCanvasesDrawOver) {
    auto* parent = Solid("parent", {200, 480}, {200, 200}, 0xFF0000);
    Solid("child", {200, 480}, {60, 60}, 0x0000FF, parent->rectTransform());
    Solid("later sibling", {300, 480}, {100, 100}, 0x00FF00);
    Frames(1);
    EXPECT_EQ(Pixel(140, 480), Rgb(0xFF0000));
    EXPECT_EQ(Pixel(200, 480), Rgb(0x0000FF));
    // The parent covers x from 100 to 300 and the sibling 250 to 350, so 280 lies in their overlap
    // and shows which one was drawn last.
    EXPECT_EQ(Pixel(280, 480), Rgb(0x00FF00));  // over the parent
    EXPECT_EQ(Pixel(20, 20), Background());

    parent->transform()->SetAsLastSibling();
    Frames(1);
    EXPECT_EQ(Pixel(280, 480), Rgb(0xFF0000));

    auto* overlay = RectTransform::Create("Overlay");
    overlay->sceneObject()->AddComponent<Canvas>()->SetSorting("Default", 1);
    Solid("front", {200, 480}, {20, 20}, 0xFFFFFF, overlay);
    Frames(1);
    EXPECT_EQ(Pixel(200, 480), Rgb(0xFFFFFF));
}

TEST_F(CanvasDrawTest, GroupsFadeAndMasksClip) {
    auto* panel = Solid("panel", {270, 480}, {200, 200}, 0xFFFFFF);
    auto* group = panel->sceneObject()->AddComponent<CanvasGroup>();
    Solid("beyond", {270, 650}, {40, 200}, 0x00FF00, panel->rectTransform());
    Frames(1);
    // Seen unmasked first, so that the later background reading at this point can only come from
    // the mask. The panel ends at y = 580, its child at 750.
    EXPECT_EQ(Pixel(270, 700), Rgb(0x00FF00));

    panel->sceneObject()->AddComponent<RectMask>();
    group->alpha = 0.5f;
    Frames(1);
    EXPECT_EQ(Pixel(270, 700), Background());  // clipped away
    // x = 200 lies on the panel but left of its child, so only white blends with the background.
    // The tolerance of 2 leaves room for rounding.
    Color32 bg = Background(), half = Pixel(200, 480);
    EXPECT_NEAR(half.r, (255 + bg.r) / 2, 2);
    EXPECT_NEAR(half.b, (255 + bg.b) / 2, 2);

    group->alpha = 0.0f;
    Frames(1);
    EXPECT_EQ(Pixel(200, 480), bg);
}

TEST_F(CanvasDrawTest, ShapesAndFills) {
    auto* bar = Solid("bar", {270, 200}, {200, 40}, 0xFF0000);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    auto* dot = Solid("dot", {270, 480}, {100, 100}, 0x00FF00);
    dot->shape = ImageShape::Circle;
    auto* sweep = Solid("sweep", {270, 700}, {100, 100}, 0x0000FF);
    sweep->shape = ImageShape::Circle;
    sweep->type = ImageType::Filled;
    sweep->fillMethod = FillMethod::Radial360;
    sweep->fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right
    sweep->fillAmount = 0.25f;
    Frames(1);
    // A quarter of the 200-pixel bar covers x from 170 to 220. Filled from the right, it covers
    // 320 to 370.
    EXPECT_EQ(Pixel(180, 200), Rgb(0xFF0000));
    EXPECT_EQ(Pixel(260, 200), Background());
    EXPECT_EQ(Pixel(270, 480), Rgb(0x00FF00));
    // 46 pixels off centre both ways is about 65 away, beyond the radius of 50.
    EXPECT_EQ(Pixel(224, 434), Background());  // outside the circle, inside its rect
    EXPECT_EQ(Pixel(290, 680), Rgb(0x0000FF));
    EXPECT_EQ(Pixel(250, 680), Background());
    EXPECT_EQ(Pixel(290, 720), Background());

    // What an origin number means depends on the fill method: 1 is the right for a horizontal
    // fill, 2 the top for the radial one.
    bar->fillOrigin = 1;  // from the right
    sweep->fillClockwise = false;
    Frames(1);
    EXPECT_EQ(Pixel(180, 200), Background());
    EXPECT_EQ(Pixel(360, 200), Rgb(0xFF0000));
    EXPECT_EQ(Pixel(250, 680), Rgb(0x0000FF));
}

TEST_F(CanvasDrawTest, TextsBreakAtTheTagAndBestFitShrinks) {
    EXPECT_EQ(Text::Displayed("Best<br>Score<br>"), "Best\nScore\n");
    EXPECT_EQ(Text::Displayed("<b>no other tag</b>"), "<b>no other tag</b>");

    auto* rt = MakeRect("label", {270, 480}, {300, 60});
    auto* text = rt->sceneObject()->AddComponent<Text>();
    text->text = "A rather long line of text";
    text->fontSize = 40.0f;
    text->bestFit = true;
    text->minSize = 8.0f;
    text->maxSize = 80.0f;
    Frames(1);
    float oneLine = text->drawnSize();
    EXPECT_LT(oneLine, 40.0f);
    EXPECT_GE(oneLine, 8.0f);
    text->text = "A rather long<br>line of text";
    Frames(1);
    EXPECT_LT(text->drawnSize(), 40.0f);  // two lines in 60 units tall
    rt->SetSizeDelta({300, 400});
    Frames(1);
    // With the height no longer the limit, two short lines can be larger than one long line in the
    // same width.
    EXPECT_GT(text->drawnSize(), oneLine);

    // Shrinking to the width: a line that fits keeps its size, a longer one shrinks, never below minSize.
    text->bestFit = false;
    text->shrinkToWidth = true;
    text->minSize = 20.0f;
    text->text = "Short";
    Frames(1);
    EXPECT_FLOAT_EQ(text->drawnSize(), 40.0f);
    text->text = "A rather long line of text";
    Frames(1);
    EXPECT_LT(text->drawnSize(), 40.0f);
    EXPECT_GE(text->drawnSize(), 20.0f);
    text->text = "A rather long line of text that goes on and on";
    Frames(1);
    // Too long to fit even at minSize, so the size stops exactly there.
    EXPECT_FLOAT_EQ(text->drawnSize(), 20.0f);
    text->shrinkToWidth = false;

    // Something was drawn in the text's colour.
    text->bestFit = false;
    text->text = "MMMM";
    text->fontSize = 60.0f;
    text->color = Color::FromHex(0xFFFF00);
    Frames(1);
    int yellow = 0;
    // Only exact matches count, so blended glyph edges are left out. The row runs through the
    // middle of the label, where it crosses the strokes of the letters.
    for (int x = 150; x < 390; ++x)
        if (Pixel(x, 480) == Rgb(0xFFFF00)) ++yellow;
    EXPECT_GT(yellow, 20);
}
