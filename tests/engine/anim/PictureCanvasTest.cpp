/*
 * Paints simple shapes into small canvases and checks the resulting texels: summed coverage
 * against the area known from geometry, and single texels for colour, layering and gaps. The
 * canvas is used in a fixed order: reset to a size, paint, then convert to ARGB. The last test
 * covers the cache of painted attachments, a shared object that it empties before and after use.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/PictureCanvas.h"
#include "engine/anim/SkeletonSpriteCache.h"

using namespace Ombrix::Engine;

namespace {
// Painted coverage (alpha summed over the picture), in texels.
float Area(const PictureCanvas& canvas) {
    std::vector<uint32_t> texels;
    canvas.ToArgb(texels);
    float sum = 0.0f;
    // Alpha is the top byte, so an opaque texel counts 1 and a half-covered one about 0.5. The sum
    // equals an area only for shapes painted in opaque colours.
    for (uint32_t t : texels) sum += float(t >> 24) / 255.0f;
    return sum;
}

SkeletonDrawItem Round(SkeletonDrawShape shape, Vector2 radii, float rotation, Color fill, Color stroke = {},
                       float width = 0.0f) {
    SkeletonDrawItem item;
    item.shape = shape;
    // The middle of the 128 by 128 canvas the tests use.
    item.centre = {64.0f, 64.0f};
    item.radii = radii;
    item.rotation = rotation;
    item.fill = fill;
    item.stroke = stroke;
    item.strokeWidth = width;
    return item;
}

SkeletonDrawList Points(SkeletonDrawShape shape, std::vector<Vector2> points, Color fill, Color stroke,
                        float width, bool closed = false) {
    SkeletonDrawList list;
    SkeletonDrawItem item;
    item.shape = shape;
    item.fill = fill;
    item.stroke = stroke;
    item.strokeWidth = width;
    item.closed = closed;
    item.firstPoint = 0;
    // Counted before the points are moved into the list; afterwards the vector could no longer be
    // relied on for its size.
    item.pointCount = uint32_t(points.size());
    list.points = std::move(points);
    list.items.push_back(item);
    return list;
}

const Color kRed = Color::FromHex(0xFF0000), kClear = Color::Clear();
}  // namespace

// The soft edges must add up to the shape's true area: too much or too little shows as shapes that grow
// or thin out with their size.
TEST(PictureCanvasTest, CoverageMatchesTheAreaOfEachShape) {
    struct Case {
        const char* what;
        std::function<void(PictureCanvas&)> paint;
        float area;
    };
    const float pi = kPi;
    const Case cases[] = {
        {"disc",
         [](PictureCanvas& c) {
             c.PaintRound(Round(SkeletonDrawShape::Circle, {20, 20}, 0, kRed));
         },
         pi * 400.0f},
        {"turned ellipse",
         [](PictureCanvas& c) {
             c.PaintRound(Round(SkeletonDrawShape::Ellipse, {30, 12}, 30, kRed));
         },
         pi * 360.0f},
        {"ring outline of a circle",
         [](PictureCanvas& c) {
             // A band of width 4 centred on radius 20 lies between radii 18 and 22: pi * (484 -
             // 324) = 160 pi, the same as circumference times width.
             c.PaintRound(Round(SkeletonDrawShape::Circle, {20, 20}, 0, kClear, kRed, 4));
         },
         2.0f * pi * 20.0f * 4.0f},
        {"rounded box",
         [](PictureCanvas& c) {
             // Radii are half extents, so the box is 40 by 20. Each corner loses a 4 by 4 square
             // less a quarter disc, in all (4 - pi) * 16, about 13.7 texels.
             auto item = Round(SkeletonDrawShape::RoundedRect, {20, 10}, 0, kRed);
             item.cornerRadius = 4.0f;
             c.PaintRound(item);
         },
         40.0f * 20.0f - (4.0f - pi) * 16.0f},
        {"square turned 45 degrees",
         [](PictureCanvas& c) {
             auto list = Points(SkeletonDrawShape::Polygon, {{64, 50}, {78, 64}, {64, 78}, {50, 64}}, kRed,
                                kClear, 0);
             c.PaintPoints(list, list.items[0]);
         },
         2.0f * 14.0f * 14.0f},
        {"line with round caps",
         [](PictureCanvas& c) {
             // Two stretches of 40 at width 3, plus two half discs that make one of radius 1.5.
             // The formula leaves out the 2.25 texels where the stretches overlap at the corner,
             // which the tolerance of about 4.2 absorbs.
             auto list = Points(SkeletonDrawShape::Polyline, {{30, 40}, {70, 40}, {70, 80}}, kClear, kRed, 3);
             c.PaintPoints(list, list.items[0]);
         },
         80.0f * 3.0f + pi * 1.5f * 1.5f},
        {"hairline thinner than a texel",
         [](PictureCanvas& c) {
             auto list = Points(SkeletonDrawShape::Polyline, {{20, 20.3f}, {100, 20.3f}}, kClear, kRed, 0.5f);
             c.PaintPoints(list, list.items[0]);
         },
         80.0f * 0.5f + pi * 0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureCanvas canvas;
        canvas.Reset(128, 128);
        c.paint(canvas);
        // The fixed half texel leaves room for thin shapes: the hairline's area is only about 40,
        // so 1.5% alone would allow 0.6.
        EXPECT_NEAR(Area(canvas), c.area, c.area * 0.015f + 0.5f);
    }
}

TEST(PictureCanvasTest, OutlinesLieOverTheFillAndInsidesKeepTheirColour) {
    PictureCanvas canvas;
    canvas.Reset(128, 128);
    canvas.PaintRound(Round(SkeletonDrawShape::Ellipse, {30, 20}, 0, Color::FromHex(0x00FF00),
                            Color::FromHex(0x0000FF), 4.0f));
    std::vector<uint32_t> texels;
    canvas.ToArgb(texels);
    auto at = [&](int x, int y) { return texels[size_t(y) * 128 + x]; };
    EXPECT_EQ(at(64, 64), 0xFF00FF00u);  // inside, opaque fill
    EXPECT_EQ(at(64 + 30, 64), 0xFF0000FFu) << "the outline centred on the edge";
    // The outline spans 28 to 32 texels from the centre on this row, so this texel sits on its
    // inner edge.
    EXPECT_EQ(at(64 + 28, 64) >> 24, 0xFFu) << "no gap between fill and outline";
    EXPECT_EQ(at(64 + 34, 64), 0u);
    // A concave polygon fills by even-odd: the notch stays clear.
    canvas.Reset(128, 128);
    auto list = Points(SkeletonDrawShape::Polygon, {{20, 20}, {100, 20}, {100, 100}, {60, 40}, {20, 100}},
                       kRed, kClear, 0);
    canvas.PaintPoints(list, list.items[0]);
    canvas.ToArgb(texels);
    EXPECT_EQ(at(30, 30), 0xFFFF0000u);
    // To the right of this point the row crosses the border twice, at about x = 86.7 and at 100,
    // which is even and so outside. The earlier ellipse covered this texel, so the check also
    // needs the reset to have wiped it.
    EXPECT_EQ(at(60, 80), 0u);
}

TEST(SkeletonSpriteCacheTest, PicturesComeInSizeStepsAndFollowTheirAttachment) {
    auto& cache = SkeletonSpriteCache::Get();
    cache.Clear();
    SkeletonAttachment leaf;
    leaf.shape = AttachmentShape::Polygon;
    leaf.points = {{0, 0}, {1, 0.2f}, {1, -0.2f}};
    leaf.fill = kRed;
    // Sizes in one quarter-octave step share a picture at the step's size or above.
    const auto* a = cache.Find(leaf, 40.0f, 1);
    ASSERT_TRUE(a);
    EXPECT_GE(a->texelsPerUnit, 40.0f);
    // A quarter octave is a factor of about 1.189, so the step for 40 lies below 47.6: it can
    // serve 43 but not 60.
    EXPECT_LT(a->texelsPerUnit, 40.0f * 1.19f);
    EXPECT_EQ(cache.Find(leaf, 43.0f, 1), a);
    EXPECT_NE(cache.Find(leaf, 60.0f, 1), a);
    EXPECT_EQ(cache.count(), 2u);
    // The same address with another shape makes a new picture.
    leaf.fill = Color::FromHex(0x00FF00);
    const auto* b = cache.Find(leaf, 40.0f, 2);
    ASSERT_TRUE(b);
    // The middle lies well inside the leaf, so it shows the pure fill; a picture found by address
    // alone would still be red.
    EXPECT_EQ(b->image.GetPixel(b->image.width() / 2, b->image.height() / 2).g, 255);
    // Too large for a picture: none (drawn as triangles).
    EXPECT_EQ(cache.Find(leaf, 5000.0f, 2), nullptr);
    // The attachment is a local, and a later one could take its address.
    cache.Clear();
}
