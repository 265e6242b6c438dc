/*
 * Checks the triangles the mesher makes by area instead of by exact vertices, so that it stays
 * free to split shapes as it likes. A draw list with one item goes through SkeletonMesher, and
 * Coverage adds up the alpha-weighted area to compare with the shape's formula. The last test uses
 * the same sum to find how far a fill reaches under its outline.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMesher.h"

using namespace Ombrix::Engine;

namespace {
// Coverage of a mesh: each triangle's area times its mean alpha (alpha varies linearly across it).
float Coverage(const SkeletonMesher& mesh) {
    // Triangles that overlap are counted once each, and the absolute value makes their winding
    // irrelevant. A triangle of area 0.5 with corner alphas 1, 1 and 0 adds 0.5 * 2 / 3, about
    // 0.33.
    float total = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[size_t(mesh.indices[i])];
        const auto& b = mesh.vertices[size_t(mesh.indices[i + 1])];
        const auto& c = mesh.vertices[size_t(mesh.indices[i + 2])];
        float area = 0.5f * std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                      (b.position.y - a.position.y) * (c.position.x - a.position.x));
        total += area * (a.color.a + b.color.a + c.color.a) / 3.0f;
    }
    return total;
}

// The points are used by the polygon and polyline cases and stay empty for the others. The
// coverage is the expected area in square units.
struct ShapeCase {
    const char* label;
    SkeletonDrawItem item;
    std::vector<Vector2> points;
    float coverage;
};

SkeletonDrawItem Filled(SkeletonDrawShape shape, Vector2 radii, float corner = 0.0f) {
    SkeletonDrawItem item;
    item.shape = shape;
    // Off the origin and turned, so that placement takes part in the test. Neither changes an
    // area.
    item.centre = {5, -3};
    item.radii = radii;
    item.rotation = 25.0f;
    item.cornerRadius = corner;
    item.fill = Color::White();
    return item;
}
SkeletonDrawItem Stroked(SkeletonDrawShape shape, float width, Vector2 radii = {}) {
    SkeletonDrawItem item;
    item.shape = shape;
    item.radii = radii;
    item.stroke = Color::Black();
    item.strokeWidth = width;
    return item;
}

class MesherCoverageTest : public ::testing::TestWithParam<ShapeCase> {};
}  // namespace

// Soft edges straddle the true outline, so the covered area matches the shape's own area.
TEST_P(MesherCoverageTest, CoversTheShapesArea) {
    const ShapeCase& c = GetParam();
    SkeletonDrawList list;
    SkeletonDrawItem item = c.item;
    // An item refers to its points by a range in the list's shared array. With a single item the
    // range is the whole array.
    item.firstPoint = 0;
    item.pointCount = uint32_t(c.points.size());
    list.points = c.points;
    list.items.push_back(item);
    SkeletonMesher mesh;
    // Both are small beside the shapes, so that soft edges and flattened curves stay within the 1%
    // allowed below.
    mesh.feather = 0.02f;
    mesh.tolerance = 0.0005f;
    mesh.Add(list);
    ASSERT_FALSE(mesh.indices.empty());
    for (const auto& v : mesh.vertices)
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    EXPECT_NEAR(Coverage(mesh), c.coverage, c.coverage * 0.01f) << c.label;
}

// The rounded rectangle is 2 by 1 less its corners, (4 - pi) * 0.2 * 0.2, about 1.966. The two
// caps of a line make one full circle of half the width, so the straight line covers 0.4 + 0.031.
// The bent line uses the same sum with no term for its corner. The square comes in both windings,
// which must cover the same.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MesherCoverageTest,
    ::testing::Values(
        ShapeCase{"circle", Filled(SkeletonDrawShape::Circle, {1, 1}), {}, kPi},
        ShapeCase{"ellipse", Filled(SkeletonDrawShape::Ellipse, {2, 0.5f}), {}, kPi},
        ShapeCase{"rounded_rect",
                  Filled(SkeletonDrawShape::RoundedRect, {1, 0.5f}, 0.2f),
                  {},
                  2.0f - (4.0f - kPi) * 0.04f},
        ShapeCase{
            "square_ccw", Filled(SkeletonDrawShape::Polygon, {}), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        ShapeCase{
            "square_cw", Filled(SkeletonDrawShape::Polygon, {}), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f},
        ShapeCase{"ring", Stroked(SkeletonDrawShape::Circle, 0.1f, {1, 1}), {}, 2.0f * kPi * 0.1f},
        ShapeCase{"line_with_round_caps",
                  Stroked(SkeletonDrawShape::Polyline, 0.2f),
                  {{0, 0}, {2, 0}},
                  2.0f * 0.2f + kPi * 0.01f},
        ShapeCase{"bent_line",
                  Stroked(SkeletonDrawShape::Polyline, 0.1f),
                  {{0, 0}, {1, 0}, {1, 1}},
                  2.0f * 0.1f + kPi * 0.0025f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonMesherTest, OutlinedShapesFillInsideTheirStroke) {
    SkeletonDrawItem item = Filled(SkeletonDrawShape::Circle, {1, 1});
    item.stroke = Color::Black();
    item.strokeWidth = 0.1f;
    SkeletonDrawList list;
    list.items.push_back(item);
    SkeletonMesher mesh;
    mesh.feather = 0.01f;
    mesh.tolerance = 0.0005f;
    mesh.Add(list);
    // Fill to the stroke's centre line, then the stroke: every vertex lies within the outer edge.
    float reach = 0.0f;
    for (const auto& v : mesh.vertices) reach = std::max(reach, (v.position - item.centre).Length());
    // The radius, half the stroke and half the feather: 1.055.
    EXPECT_NEAR(reach, 1.0f + 0.05f + 0.005f, 0.002f);
    // The inner half of the stroke lies over the fill and counts twice, so the sum is 1.2 pi,
    // about 3.77. A fill that stopped at the stroke's inner edge, at 0.95, would give about 3.46
    // and fail.
    float fillAndRing = kPi * 1.0f + 2.0f * kPi * 0.1f;
    EXPECT_NEAR(Coverage(mesh), fillAndRing, fillAndRing * 0.01f);
}
