/*
 * Carries collider geometry from world space to Box2D fixtures. ToBodyFrame moves it into the
 * body's frame and makes the numbers acceptable, and its result is what Build and Reshape expect.
 * SameShape tells whether two such results differ enough to matter. Build creates new fixtures,
 * while Reshape edits an existing one and returns false when it can't.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace Ombrix::Engine {

namespace {
// Absolute up to 1 and relative above: at 100 a difference of about 0.001 still counts as equal.
constexpr float kShapeTolerance = 1e-5f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

Vector2 Finite(Vector2 v) {
    return {Finite(v.x, 0.0f), Finite(v.y, 0.0f)};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= kShapeTolerance * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
}  // namespace

// For a body at (2, 1) turned by 90 degrees, the world point (2, 3) is first moved to (0, 2) and
// then turned back to (2, 0).
ColliderGeometry FixtureBuilder::ToBodyFrame(const ColliderGeometry& world, Vector2 bodyPosition,
                                             float bodyDegrees) {
    // Non-finite values (a zero or broken scale somewhere) become harmless ones: Box2D aborts on them.
    auto local = [&](Vector2 p) { return Finite((p - bodyPosition).Rotated(-bodyDegrees)); };
    // Finite must run before max, because std::max with NaN as its first argument returns NaN. An
    // infinite extent also ends up as kMinExtent.
    auto extent = [](float v) { return std::max(Finite(v, kMinExtent), kMinExtent); };
    ColliderGeometry out;
    out.kind = world.kind;
    out.center = local(world.center);
    out.radius = extent(world.radius);
    out.halfSize = {extent(world.halfSize.x), extent(world.halfSize.y)};
    out.angle = Finite(world.angle - bodyDegrees, 0.0f);
    out.points.reserve(world.points.size());
    for (Vector2 p : world.points) out.points.push_back(local(p));
    return out;
}

// Compares only the fields its kind uses. Angles are compared as plain numbers, so 0 and 360
// degrees count as different.
bool FixtureBuilder::SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ColliderGeometry::Kind::Circle:
            return Near(a.center, b.center) && Near(a.radius, b.radius);
        case ColliderGeometry::Kind::Box:
            return Near(a.center, b.center) && Near(a.halfSize, b.halfSize) && Near(a.angle, b.angle);
        case ColliderGeometry::Kind::Edge:
            if (a.points.size() != b.points.size()) return false;
            for (size_t i = 0; i < a.points.size(); ++i)
                if (!Near(a.points[i], b.points[i])) return false;
            return true;
    }
    return false;
}

std::vector<Vector2> FixtureBuilder::CleanPolyline(const std::vector<Vector2>& points) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, not the last one read: points at 0, 3, 6 and 9 mm
        // leave 0 and 6. Only neighbours are compared, so a closed line keeps its final point on
        // top of the first.
        if (!out.empty() && (p - out.back()).SqrLength() <= b2_linearSlop * b2_linearSlop) continue;
        out.push_back(p);
    }
    return out;
}

// Appends to `out` without clearing it. CreateFixture clones the shape, so the shapes here can be
// locals.
void FixtureBuilder::Build(b2Body* body, const Collider2D& collider, const ColliderGeometry& local,
                           uintptr_t tag, std::vector<b2Fixture*>& out) {
    b2FixtureDef def;
    def.density = SurfaceValue(collider.density());
    def.friction = SurfaceValue(collider.material().friction);
    def.restitution = SurfaceValue(collider.material().bounciness);
    def.isSensor = collider.isTrigger();
    def.userData.pointer = tag;

    switch (local.kind) {
        case ColliderGeometry::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = ToB2(local.center);
            circle.m_radius = local.radius;
            def.shape = &circle;
            out.push_back(body->CreateFixture(&def));
            break;
        }
        case ColliderGeometry::Kind::Box: {
            b2PolygonShape box;
            // Box2D takes radians, while the geometry holds degrees.
            box.SetAsBox(local.halfSize.x, local.halfSize.y, ToB2(local.center), local.angle * kDeg2Rad);
            def.shape = &box;
            out.push_back(body->CreateFixture(&def));
            break;
        }
        case ColliderGeometry::Kind::Edge: {
            // Cleaned in the collider's own space; scaling can still bring points together.
            std::vector<Vector2> points = CleanPolyline(local.points);
            // Each pair of neighbours gives one fixture, so 4 points make 3, and a line with fewer
            // than two points makes none.
            for (size_t i = 1; i < points.size(); ++i) {
                b2EdgeShape edge;
                edge.SetTwoSided(ToB2(points[i - 1]), ToB2(points[i]));
                def.shape = &edge;
                out.push_back(body->CreateFixture(&def));
            }
            break;
        }
    }
}

// Writes straight into the shape of a live fixture. Box2D does not notice this: the body's mass
// and the fixture's broad-phase box stay as they were until they are updated separately. Edges are
// refused, even those with a single segment.
bool FixtureBuilder::Reshape(const std::vector<b2Fixture*>& fixtures, const ColliderGeometry& local) {
    if (fixtures.size() != 1) return false;
    b2Shape* shape = fixtures.front()->GetShape();
    if (local.kind == ColliderGeometry::Kind::Circle && shape->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = ToB2(local.center);
        circle->m_radius = local.radius;
        return true;
    }
    if (local.kind == ColliderGeometry::Kind::Box && shape->GetType() == b2Shape::e_polygon) {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(local.halfSize.x, local.halfSize.y, ToB2(local.center),
                                                      local.angle * kDeg2Rad);
        return true;
    }
    return false;
}

}  // namespace Ombrix::Engine
