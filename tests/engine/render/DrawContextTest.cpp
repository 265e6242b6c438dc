/*
 * Draws shapes, images and text into an off-screen picture and judges the pixels that come back.
 * Render registers the drawing as a temporary layer, renders it onto a transparent target and
 * reads the result, so any alpha found there came from the drawing. Exact colours are asserted at
 * points well away from edges; edges are judged by the summed alpha, which should match the
 * geometric area, and by the number of partly covered pixels. The last two tests also run whole
 * frames through scene components, to count text renders and logged errors.
 */
#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

using namespace Ombrix::Engine;

namespace {
class DrawContextTest : public RenderFixture {
protected:
    // Draws into a transparent 540 x 960 picture; screen space is its pixels, world space the camera's.
    Image Render(DrawSpace space, const std::function<void(DrawContext&)>& draw) {
        // The layer only stores `draw`; it runs inside RenderToTexture below. It has to be removed
        // before returning, because it refers to the caller's locals and would also show up in the
        // next picture.
        int id = RenderSystem::Get().AddLayer(space, "Default", 0, draw);
        RenderTexture target(540, 960);
        OffscreenOptions options;
        options.camera = camera;
        // A camera background would fill the target with opaque pixels, and Area would then
        // measure the background instead of the shape.
        options.cameraBackground = false;
        options.screenLayers = space == DrawSpace::Screen;
        // ASSERT_TRUE can't be used in a function that returns a value, so a failed render is
        // noted and the layer is still removed.
        EXPECT_TRUE(RenderSystem::Get().RenderToTexture(target, options));
        RenderSystem::Get().RemoveLayer(id);
        return target.ReadPixels();
    }

    // Covered area in pixels (alpha summed).
    static double Area(const Image& image) {
        double sum = 0.0;
        // Pixels are four bytes with alpha last, so the walk starts at byte 3. A pixel with alpha
        // 51 adds 0.2, which lets soft edges sum to the true area.
        for (size_t i = 3; i < image.bytes().size(); i += 4) sum += image.bytes()[i] / 255.0;
        return sum;
    }
    // Counts pixels that are neither empty nor solid. A shape with hard, unsmoothed edges would
    // score 0.
    static int PartialPixels(const Image& image) {
        int n = 0;
        for (size_t i = 3; i < image.bytes().size(); i += 4)
            n += image.bytes()[i] > 0 && image.bytes()[i] < 255;
        return n;
    }

    // 20 x 20: red top-left, green top-right, blue bottom-left, white bottom-right.
    static Texture Quadrants() {
        Image image(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                image.SetPixel(x, y,
                               y < 10 ? (x < 10 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255})
                                      : (x < 10 ? Color32{0, 0, 255, 255} : Color32{255, 255, 255, 255}));
        return Texture::FromImage(image);
    }

    static constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
        kWhite{255, 255, 255, 255}, kNone{0, 0, 0, 0};
};
}  // namespace

TEST_F(DrawContextTest, SmoothCircleHasItsColourInsideAndSoftEdges) {
    const Color fill{0.2f, 0.6f, 0.9f, 1.0f};
    for (float r : {3.5f, 12.0f, 47.3f, 150.0f}) {
        SCOPED_TRACE(testing::Message() << "radius " << r);
        Image image = Render(DrawSpace::Screen, [&](DrawContext& dc) {
            dc.FillCircle({270.0f, 480.0f}, r, fill);
        });
        // The fill times 255: 0.2 gives 51, 0.6 gives 153, and 0.9 gives 229.5, rounded up to 230.
        EXPECT_EQ(image.GetPixel(270, 480), (Color32{51, 153, 230, 255}));
        // The slack is a band 0.3 pixels wide along the circumference, plus 2 for small circles.
        // Radius 12 has an area of 452 and may miss it by about 25.
        EXPECT_NEAR(Area(image), kPi * r * r, 2.0 * kPi * r * 0.3 + 2.0);
        // At least half as many soft pixels as the circumference is long: 37 for radius 12.
        EXPECT_GE(PartialPixels(image), int(2.0f * kPi * r * 0.5f));
        // Nothing outside the circle, solid well inside it.
        EXPECT_EQ(image.GetPixel(270 + int(r) + 2, 480).a, 0);
        EXPECT_EQ(image.GetPixel(270, 480 - int(r) - 2).a, 0);
        if (r > 4) {
            EXPECT_EQ(image.GetPixel(270 + int(r * 0.7f) - 1, 480).a, 255);
        }
    }
    // In world space: 0.5 units is 50 pixels, centred on the camera.
    Image world = Render(DrawSpace::World, [&](DrawContext& dc) { dc.FillCircle({0.0f, 0.0f}, 0.5f, fill); });
    EXPECT_EQ(world.GetPixel(270, 480), (Color32{51, 153, 230, 255}));
    // A radius of 50 pixels covers about 7854, the same area a screen-space circle of that radius
    // would have.
    EXPECT_NEAR(Area(world), kPi * 2500.0, 120.0);
}

TEST_F(DrawContextTest, OutlinedShapesKeepTheRimInsideTheirSize) {
    const Color fill = Color::FromHex(0x00FF00), rim = Color::FromHex(0xFF0000);
    Image circle = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.FillCircleOutlined({270.0f, 480.0f}, 40.0f, fill, 6.0f, rim);
    });
    EXPECT_EQ(circle.GetPixel(270, 480), kGreen);
    // The rim takes up the outer 6 of the 40 pixels, from 34 to 40, so 36 is inside it and 42 is
    // past the shape.
    EXPECT_EQ(circle.GetPixel(270 + 36, 480), kRed);
    EXPECT_EQ(circle.GetPixel(270 + 42, 480).a, 0);
    // The rim must add nothing to the size. Centred on the edge instead, it would reach radius 43
    // and cover about 780 pixels more, far beyond the slack of 60.
    EXPECT_NEAR(Area(circle), kPi * 1600.0, 60.0);

    Image box = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.FillRoundedRectOutlined({270.0f, 480.0f}, {200.0f, 100.0f}, 20.0f, fill, 4.0f, rim);
    });
    EXPECT_EQ(box.GetPixel(270, 480), kGreen);
    EXPECT_EQ(box.GetPixel(270, 431), kRed);  // top edge, 100 / 2 - 4 .. 50 from the centre
    // The left edge is at 270 - 100 = 170, so column 171 falls in the 4-pixel rim.
    EXPECT_EQ(box.GetPixel(171, 480), kRed);
    EXPECT_EQ(box.GetPixel(171, 431).a, 0);  // cut off by the rounded corner
    // Rounding turns four corner squares, together (2r) x (2r), into one circle, which removes (4
    // - pi) * r * r. For r = 20 that is about 343 of the 20000.
    EXPECT_NEAR(Area(box), 200.0 * 100.0 - (4.0 - kPi) * 400.0, 40.0);
}

TEST_F(DrawContextTest, RoundedRectanglesTurnedOrNotCoverTheirArea) {
    for (float turn : {0.0f, 90.0f, 30.0f}) {
        SCOPED_TRACE(testing::Message() << "rotation " << turn);
        Image image = Render(DrawSpace::Screen, [&](DrawContext& dc) {
            dc.FillRoundedRect({270.0f, 480.0f}, {160.0f, 60.0f}, 12.0f, Color::White(), turn);
        });
        EXPECT_EQ(image.GetPixel(270, 480), kWhite);
        EXPECT_NEAR(Area(image), 160.0 * 60.0 - (4.0 - kPi) * 144.0, 160.0 * 60.0 * 0.01);
        // Unturned, the straight sides lie on whole pixels (190 to 350 across, 450 to 510 down)
        // and need no softening, so the four corner arcs of radius 12 must supply these pixels by
        // themselves.
        EXPECT_GT(PartialPixels(image), 4 * 12);
    }
}

TEST_F(DrawContextTest, PolygonsAndLinesCoverTheirAreaWithSoftEdges) {
    const Vector2 triangle[] = {{200.0f, 400.0f}, {340.0f, 400.0f}, {270.0f, 520.0f}};
    Image tri = Render(DrawSpace::Screen, [&](DrawContext& dc) { dc.FillPolygon(triangle, Color::White()); });
    // Base 140 by height 120, halved, is 8400 pixels; 2 percent of that is allowed.
    EXPECT_NEAR(Area(tri), 0.5 * 140.0 * 120.0, 0.5 * 140.0 * 120.0 * 0.02);
    EXPECT_GT(PartialPixels(tri), 100);
    EXPECT_EQ(tri.GetPixel(270, 450), kWhite);

    Image flat = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.DrawLine({100.0f, 300.0f}, {300.0f, 300.0f}, 4.0f, Color::White(), false);
    });
    EXPECT_NEAR(Area(flat), 200.0 * 4.0, 200.0 * 4.0 * 0.03);
    EXPECT_EQ(flat.GetPixel(200, 299), kWhite);
    EXPECT_EQ(flat.GetPixel(200, 296).a, 0);

    Image slanted = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.DrawLine({100.0f, 100.0f}, {400.0f, 500.0f}, 6.0f, Color::White(), false);
    });
    // The ends are 300 and 400 apart, so the line is 500 long and covers 3000 pixels.
    EXPECT_NEAR(Area(slanted), 500.0 * 6.0, 500.0 * 6.0 * 0.03);
    EXPECT_GT(PartialPixels(slanted), 500);
}

TEST_F(DrawContextTest, ImagesStayUprightTurnFlipAndFillPartly) {
    Texture quads = Quadrants();
    struct Case {
        const char* what;
        DrawSpace space;
        ImageStyle style;
        Color32 topLeft, topRight, bottomLeft, bottomRight;
    };
    // The defaults describe a whole, unfilled-by-part image; a case names only what it changes.
    auto style = [](float rotation, bool flipX, FillMethod method = FillMethod::None, float amount = 1.0f,
                    bool reverse = false, bool clockwise = true) {
        ImageStyle s;
        s.rotation = rotation;
        s.flipX = flipX;
        s.fill.method = method;
        s.fill.amount = amount;
        s.fill.reverse = reverse;
        s.fill.clockwise = clockwise;
        return s;
    };
    // Expected colours run top left, top right, bottom left, bottom right. Turning
    // counter-clockwise by 90 degrees brings the green top right to the top left. A vertical fill
    // grows from the bottom in both spaces, although their y axes point opposite ways. A radial
    // fill starts at the top: three quarters clockwise covers top right, bottom right and bottom
    // left, leaving the top left empty.
    const Case cases[] = {
        {"upright on the screen", DrawSpace::Screen, style(0, false), kRed, kGreen, kBlue, kWhite},
        {"upright in the world", DrawSpace::World, style(0, false), kRed, kGreen, kBlue, kWhite},
        {"a quarter turn counter-clockwise in the world", DrawSpace::World, style(90, false), kGreen, kWhite,
         kRed, kBlue},
        {"mirrored", DrawSpace::World, style(0, true), kGreen, kRed, kWhite, kBlue},
        {"left half", DrawSpace::World, style(0, false, FillMethod::Horizontal, 0.5f), kRed, kNone, kBlue,
         kNone},
        {"right half", DrawSpace::World, style(0, false, FillMethod::Horizontal, 0.5f, true), kNone, kGreen,
         kNone, kWhite},
        {"bottom half", DrawSpace::World, style(0, false, FillMethod::Vertical, 0.5f), kNone, kNone, kBlue,
         kWhite},
        {"bottom half on the screen", DrawSpace::Screen, style(0, false, FillMethod::Vertical, 0.5f), kNone,
         kNone, kBlue, kWhite},
        {"a clockwise quarter from the top", DrawSpace::World, style(0, false, FillMethod::Radial360, 0.25f),
         kNone, kGreen, kNone, kNone},
        {"a counter-clockwise quarter from the top", DrawSpace::World,
         style(0, false, FillMethod::Radial360, 0.25f, false, false), kRed, kNone, kNone, kNone},
        {"three quarters clockwise", DrawSpace::World, style(0, false, FillMethod::Radial360, 0.75f), kNone,
         kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool world = c.space == DrawSpace::World;
        // 40 x 40 pixels centred on the screen's centre.
        Vector2 centre = world ? Vector2{0.0f, 0.0f} : Vector2{270.0f, 480.0f};
        // At 100 pixels per unit, 0.4 units is 40 pixels, so both spaces put the picture in the
        // same place and share the sample points below.
        Vector2 size = world ? Vector2{0.4f, 0.4f} : Vector2{40.0f, 40.0f};
        Image image = Render(c.space, [&](DrawContext& dc) { dc.DrawImage(quads, centre, size, c.style); });
        // The picture spans 250 to 290 by 460 to 500. Samples 10 pixels from the centre sit in the
        // middle of their quadrant, clear of filtering at the seams and of the fill's cut lines.
        EXPECT_EQ(image.GetPixel(260, 470), c.topLeft);
        EXPECT_EQ(image.GetPixel(280, 470), c.topRight);
        EXPECT_EQ(image.GetPixel(260, 490), c.bottomLeft);
        EXPECT_EQ(image.GetPixel(280, 490), c.bottomRight);
    }
}

TEST_F(DrawContextTest, ImagesDrawnMuchSmallerAverageTheirTexels) {
    // Sparse white dots (one texel in 16) drawn at an eighth of their size read as their average, not as
    // whatever texels one sample happens to hit.
    Image dots(256, 256, {0, 0, 0, 255});
    for (int y = 0; y < 256; y += 4)
        for (int x = 0; x < 256; x += 4) dots.SetPixel(x, y, {255, 255, 255, 255});
    Texture board = Texture::FromImage(dots);
    Image image = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.DrawImage(board, {270, 480}, {32, 32});
    });
    // One white texel in 16 averages to 255 / 16 = 15, and 5 to 25 passes. A sample that hit a dot
    // would read up to 255 and one that missed would read 0, so both fail.
    for (int y = 470; y < 490; y += 3)
        for (int x = 260; x < 280; x += 3) EXPECT_NEAR(image.GetPixel(x, y).r, 255 / 16, 10) << x << "," << y;
}

TEST_F(DrawContextTest, TintAlphaSlicesAndClipsApply) {
    Texture white = Texture::FromImage(Image(8, 8, {255, 255, 255, 255}));
    Image tinted = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        ImageStyle s;
        s.tint = Color{1.0f, 0.0f, 0.0f, 0.5f};
        dc.DrawImage(white, {100.0f, 100.0f}, {20.0f, 20.0f}, s);
        // Set after the image and before the fill, so the image's alpha comes from its tint alone,
        // while the opaque blue is halved by the context. Both end near 128.
        dc.SetAlpha(0.5f);
        dc.FillRect({200.0f, 100.0f}, {20.0f, 20.0f}, Color::FromHex(0x0000FF));
    });
    EXPECT_NEAR(tinted.GetPixel(100, 100).a, 128, 1);
    // A loose bound that holds whether red is stored in full (255) or already multiplied by alpha
    // (128).
    EXPECT_GT(tinted.GetPixel(100, 100).r, 100);
    EXPECT_EQ(tinted.GetPixel(100, 100).g, 0);
    EXPECT_NEAR(tinted.GetPixel(200, 100).a, 128, 1);

    // A 12 x 12 frame: 4 texels of red border around green; corners keep their size when stretched.
    Image frame(12, 12, {255, 0, 0, 255});
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) frame.SetPixel(x, y, {0, 255, 0, 255});
    Texture framed = Texture::FromImage(frame);
    Image sliced = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.DrawImageSliced(framed, {270.0f, 480.0f}, {100.0f, 60.0f}, {4, 4, 4, 4}, 2.0f);
    });
    EXPECT_EQ(sliced.GetPixel(220 + 3, 480), kRed);     // 8 pixels of border
    EXPECT_EQ(sliced.GetPixel(220 + 12, 480), kGreen);  // stretched centre
    // The box starts at row 450 and its border is 4 texels times the scale of 2, so 8 rows. Row
    // 454 proves the scale: at 1 the border would stop at row 453.
    EXPECT_EQ(sliced.GetPixel(270, 450 + 4), kRed);
    EXPECT_EQ(sliced.GetPixel(270, 480), kGreen);

    Image clipped = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.PushClip({100.0f, 100.0f}, {20.0f, 20.0f});
        dc.FillRect({100.0f, 100.0f}, {100.0f, 100.0f}, Color::White());
        dc.PopClip();
        dc.FillRect({300.0f, 100.0f}, {10.0f, 10.0f}, Color::White());
    });
    // 400 is the large fill cut down to the 20 x 20 clip, and 100 is the small one drawn after
    // PopClip. A clip that stayed in force would lose the second; one that was ignored would give
    // 10100.
    EXPECT_NEAR(Area(clipped), 400.0 + 100.0, 1.0);
}

TEST_F(DrawContextTest, TextRendersWhereItsAlignmentSays) {
    TextStyle style;
    style.size = 32.0f;
    style.align = TextAlign::Left;
    style.verticalAlign = TextVerticalAlign::Top;
    Vector2 measured;
    Image image = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        // Filled in while Render runs the layer, so it can be read only after Render returns.
        measured = dc.MeasureText(style, "Hello 42");
        dc.DrawText(style, "Hello 42", {100.0f, 200.0f});
    });
    // The limits start outside the picture, so that the first inked pixel replaces them. With no
    // ink, minX stays at 10000 and the checks below fail.
    int minX = 10000, minY = 10000, maxX = -1, maxY = -1, count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.GetPixel(x, y).a > 0) {
                ++count;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    EXPECT_GT(count, 300);
    EXPECT_GE(minX, 100);
    // Up to 4 pixels are allowed for the gap a font leaves before its first letter.
    EXPECT_LE(minX, 104);
    EXPECT_GE(minY, 200);
    EXPECT_LE(maxX, 100 + int(measured.x));
    EXPECT_LE(maxY, 200 + int(measured.y));
    EXPECT_GT(measured.x, 100.0f);
    EXPECT_NEAR(measured.y, 37.0f, 4.0f);

    // Centred on the anchor, and wrapped to a width.
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    style.wrapWidth = 120.0f;
    Vector2 wrapped;
    Image centred = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        wrapped = dc.MeasureText(style, "one two three four five");
        dc.DrawText(style, "one two three four five", {270.0f, 480.0f});
    });
    EXPECT_LE(wrapped.x, 122.0f);
    // More than two and a half lines of about 37 pixels, which means the text was broken into at
    // least three.
    EXPECT_GT(wrapped.y, 2.5f * 37.0f);
    double sumX = 0, sumY = 0, weight = 0;
    for (int y = 0; y < centred.height(); ++y)
        for (int x = 0; x < centred.width(); ++x)
            if (int a = centred.GetPixel(x, y).a) {
                // Weighting positions by alpha finds the centre of the ink. It may sit 12 pixels
                // off the anchor, because lines differ in length and letters in shape.
                sumX += x * a;
                sumY += y * a;
                weight += a;
            }
    // Stops here if nothing was drawn, since the means below divide by this weight.
    ASSERT_GT(weight, 0.0);
    EXPECT_NEAR(sumX / weight, 270.0, 12.0);
    EXPECT_NEAR(sumY / weight, 480.0, 12.0);
}

TEST_F(DrawContextTest, UnchangedTextIsRenderedOnce) {
    auto* label = SceneObject::Create("label")->AddComponent<TextRenderer>();
    label->text = "Score 10";
    Frames(1);
    // Taken after the first frame, so the initial render of the label isn't counted against the
    // later ones.
    int64_t before = RenderSystem::Get().textRenders();
    Frames(10);
    EXPECT_EQ(RenderSystem::Get().textRenders(), before);
    label->text = "Score 20";
    Frames(5);
    EXPECT_EQ(RenderSystem::Get().textRenders(), before + 1);
    label->text = "Score 10";
    Frames(1);
    // Going back to the first text must not render again: its result has to outlast the five
    // frames in which another text was shown.
    EXPECT_EQ(RenderSystem::Get().textRenders(), before + 1);
}

TEST_F(DrawContextTest, MissingContentLogsOnceAndDrawsWhatItCan) {
    Texture missing = Texture::Load("images/no-such-image.png");
    EXPECT_FALSE(missing.valid());
    // A second request for the same missing image, and a third comes from the sprite over two
    // frames. Together they may log one error, or a missing picture would flood the log frame
    // after frame.
    Texture::Load("images/no-such-image.png");
    auto* sprite = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->image = "images/no-such-image.png";
    Frames(2);
    int errors = 0;
    for (auto& line : logs) errors += line.text.find("no-such-image.png") != std::string::npos;
    EXPECT_EQ(errors, 1);

    TextStyle style;
    style.font = "fonts/no-such-font.ttf";
    Image image = Render(DrawSpace::Screen, [&](DrawContext& dc) {
        dc.DrawText(style, "Still here", {270, 480});
    });
    // An unknown font must not lose the text: some ink has to appear, and the missing file is
    // still named in the log.
    EXPECT_GT(Area(image), 50.0);
    EXPECT_TRUE(Logged("no-such-font.ttf"));
}
