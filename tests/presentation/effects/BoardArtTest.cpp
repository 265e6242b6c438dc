/*
 * Draws the board's shapes, container, warning line, aim line and glossy text in a test scene and
 * judges them by sampling pixels at world positions. Each drawing test makes a camera, builds its
 * art, runs a frame and then samples; after changing a colour it runs another frame before
 * sampling again. Where something should be absent, the sample is compared with the camera's
 * background or must not look like wood.
 */
#include <cstdlib>

#include "BoardLookScene.h"
#include "engine/core/Time.h"
#include "presentation/effects/GlossyText.h"

using namespace Ombrix::Engine;

namespace {
using BoardArtTest = BoardLookScene;

// Brown means red over green over blue with a clear spread. For example, (200, 150, 100) passes
// with a spread of 100, while a grey fails because its channels are equal.
bool Woody(Color32 c) {
    return c.r > c.g && c.g > c.b && c.r - c.b > 60;
}
// Alpha is ignored, and a difference equal to the tolerance still counts as near.
bool Near(Color32 a, Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
}  // namespace

TEST_F(BoardArtTest, SortingLayersRunFromTheSkyToTheOverlay) {
    auto& render = RenderSystem::Get();
    EXPECT_EQ(render.sortingLayers(), BoardSortingLayers::All());
    EXPECT_LT(render.SortingLayerIndex(BoardSortingLayers::kBackground),
              render.SortingLayerIndex(BoardSortingLayers::kBoard));
    EXPECT_LT(render.SortingLayerIndex(BoardSortingLayers::kBoard),
              render.SortingLayerIndex(BoardSortingLayers::kFruit));
    EXPECT_LT(render.SortingLayerIndex(BoardSortingLayers::kFruit),
              render.SortingLayerIndex(BoardSortingLayers::kEffects));
    EXPECT_LT(render.SortingLayerIndex(BoardSortingLayers::kEffects),
              render.SortingLayerIndex(BoardSortingLayers::kUI));
}

TEST_F(BoardArtTest, ShapeArtIsTintedAndFadedByItsColour) {
    MakeCamera();
    auto* art = SceneObject::Create("Art")->AddComponent<ShapeArt>();
    art->Circle({}, 1.0f, Color::FromHex(0xFF0000))
        .Rect({3.0f, 0.0f}, {1.0f, 1.0f}, Color::FromHex(0x00FF00));
    // Kept for the blending checks, where the half-transparent circle lets it show through.
    const Color32 background = Color32::From(camera->backgroundColor);
    Frames(1);
    EXPECT_TRUE(Near(Pixel({0.0f, 0.0f}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel({3.0f, 0.0f}), {0, 255, 0, 255}));
    art->color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    Frames(1);
    Color32 half = Pixel({0.0f, 0.0f});
    // Half of the red circle plus half of the background: the circle adds 255 / 2 to red and
    // nothing to green or blue, so those two are just half the background.
    EXPECT_TRUE(Near(
        half, {uint8_t((255 + background.r) / 2), uint8_t(background.g / 2), uint8_t(background.b / 2), 255}))
        << int(half.r) << " " << int(half.g) << " " << int(half.b);
    // The colour multiplies each shape's own colour, so red (1, 0, 0) times (0, 1, 1) gives black
    // that is still opaque.
    art->color = Color(0.0f, 1.0f, 1.0f, 1.0f);  // no red left
    Frames(1);
    EXPECT_TRUE(Near(Pixel({0.0f, 0.0f}), {0, 0, 0, 255}));
    art->color = Color::White().WithAlpha(0.0f);
    Frames(1);
    EXPECT_TRUE(Near(Pixel({0.0f, 0.0f}), background));
}

TEST_F(BoardArtTest, ContainerWallsAndFloorFrameTheInnerSpace) {
    MakeCamera(10.6f);
    ContainerArt::Parts parts = ContainerArt::Build(nullptr, kInnerWidth, 0.8f, kWallHeight);
    // The root stands at the top surface of the floor: the samples below expect wood 0.4 under
    // kFloorY and none 0.3 above it.
    parts.root->transform()->SetPosition({0.0f, kFloorY, 0.0f});
    ASSERT_TRUE(parts.back && parts.leftWall && parts.rightWall && parts.floor);
    Frames(1);
    const float half = kInnerWidth * 0.5f, t = ContainerArt::kWallThickness;
    for (float side : {-1.0f, 1.0f}) {
        // The walls lie outside the inner width, so the middle of a wall is half its thickness
        // beyond half the width.
        EXPECT_TRUE(Woody(Pixel({side * (half + t * 0.5f), 0.0f})));  // in the wall
        EXPECT_FALSE(Woody(Pixel({side * (half - 0.15f), 0.0f})));    // just inside it
        EXPECT_TRUE(Woody(Pixel({side * (half + t * 0.5f), kFloorY + kWallHeight - 0.4f})));
    }
    EXPECT_TRUE(Woody(Pixel({0.0f, kFloorY - 0.4f})));   // in the floor
    EXPECT_FALSE(Woody(Pixel({0.0f, kFloorY + 0.3f})));  // just above it
}

TEST_F(BoardArtTest, WarningLineStartsHiddenAndBlinksThroughItsAlpha) {
    MakeCamera();
    SpriteRenderer* line = WarningLineArt::Build(nullptr, kInnerWidth);
    EXPECT_FALSE(line->sceneObject()->activeSelf());
    line->transform()->SetPosition({0.0f, 4.0f, 0.0f});
    // The line is built inactive and would not be drawn without this.
    line->sceneObject()->SetActive(true);
    Frames(1);
    // A dash near the middle: red-pink.
    float dashX = 0.0f;
    // Looks for a dash from left to right instead of assuming where one falls. A dashX of 0
    // doubles as "none found", which the assertion after the loop relies on.
    for (float x = -1.0f; x < 1.0f; x += 0.04f) {
        Color32 c = Pixel({x, 4.0f});
        if (c.r > 200 && c.g < 140) {
            dashX = x;
            break;
        }
    }
    ASSERT_NE(dashX, 0.0f);
    const Color32 shown = Pixel({dashX, 4.0f});
    EXPECT_GT(shown.r, 200);
    EXPECT_LT(shown.b, 170);
    // Fading the renderer's alpha must hide the dash completely, leaving the background at the
    // same spot.
    line->color.a = 0.0f;  // the board tweens this
    Frames(1);
    EXPECT_TRUE(Near(Pixel({dashX, 4.0f}), Color32::From(camera->backgroundColor)));
}

TEST_F(BoardArtTest, AimLineIsARowOfDotsDownFromItsOrigin) {
    MakeCamera();
    SceneObject* line = AimLineArt::Build(nullptr, 6.0f);
    line->transform()->SetPosition({1.0f, 3.0f, 0.0f});
    Frames(1);
    const Color32 background = Color32::From(camera->backgroundColor);
    int dots = 0, gaps = 0;
    for (int i = 0; i < 12; ++i) {
        // The first dot sits on the origin itself, at y = 3, and each gap is sampled half a
        // spacing below its dot. Both use the same tolerance, so a line drawn solid would fail the
        // gap count and a missing dot the dot count.
        float y = 3.0f - AimLineArt::kDotSpacing * float(i);
        dots += !Near(Pixel({1.0f, y}), background, 10);
        gaps += Near(Pixel({1.0f, y - AimLineArt::kDotSpacing * 0.5f}), background, 10);
    }
    EXPECT_EQ(dots, 12);
    EXPECT_EQ(gaps, 12);
    EXPECT_TRUE(Near(Pixel({1.0f, 3.0f + 0.3f}), background));         // nothing above the origin
    EXPECT_TRUE(Near(Pixel({1.0f, 3.0f - 6.0f - 0.3f}), background));  // nor past its length
}

TEST_F(BoardArtTest, GlossyTextLightensItsUpperPart) {
    MakeCamera();
    auto* text = SceneObject::Create("Word")->AddComponent<GlossyText>();
    text->text = std::string(1, 'I');  // a plain literal trips a false g++ 12 warning here
    text->style.font = TextStyle::kBoldFont;
    text->style.size = 3.0f;
    text->color = Color::FromHex(0x0000FF);
    text->glossColor = Color::FromHex(0xFF0000);
    Frames(1);
    Color32 upper = Pixel({0.0f, 0.6f}), lower = Pixel({0.0f, -0.6f});
    EXPECT_TRUE(Near(upper, {255, 0, 0, 255}, 20))
        << int(upper.r) << " " << int(upper.g) << " " << int(upper.b);
    EXPECT_TRUE(Near(lower, {0, 0, 255, 255}, 20))
        << int(lower.r) << " " << int(lower.g) << " " << int(lower.b);
    // glossColor keeps its own alpha here, so the upper part disappears only if the gloss follows
    // the text's alpha.
    text->color.a = 0.0f;  // the gloss fades with the text
    Frames(1);
    EXPECT_TRUE(Near(Pixel({0.0f, 0.6f}), Color32::From(camera->backgroundColor)));
}
