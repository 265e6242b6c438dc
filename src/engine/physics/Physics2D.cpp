/*
 * Answers overlap and ray queries against the current Box2D world. Each query builds a filter from
 * the layer mask and the world's trigger setting, then hands Box2D a callback object that collects
 * the result. Box2D first finds candidates by their bounding boxes, and the callback does the
 * filtering and the exact test. The colliders returned are plain pointers that the caller does not
 * own.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ombrix::Engine {

namespace {
// Which fixtures a query may report.
struct QueryFilter {
    PhysicsWorld& world;
    uint32_t layerMask;
    bool hitTriggers;

    // Gives the fixture's collider, or null when the query must pass over it: an unwanted trigger,
    // a fixture without a collider, or a layer outside the mask.
    Collider2D* Accept(b2Fixture* fixture) const {
        if (fixture->IsSensor() && !hitTriggers) return nullptr;
        Collider2D* collider = world.ColliderOf(fixture);
        if (!collider || !LayerMask::Contains(layerMask, collider->sceneObject()->layer)) return nullptr;
        return collider;
    }
};

// Exact circle test against every fixture whose box meets the circle's.
class CircleQuery final : public b2QueryCallback {
public:
    // The filter is held by reference and must outlive the query.
    CircleQuery(const QueryFilter& filter, Vector2 center, float radius, bool all)
        : filter_(filter), all_(all) {
        circle_.m_p.Set(center.x, center.y);
        circle_.m_radius = std::max(radius, 0.0f);
        // The centre is already in world coordinates within the circle, so its own transform stays
        // neutral.
        identity_.SetIdentity();
    }

    // Returning true asks Box2D for the next candidate, and false ends the query.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = filter_.Accept(fixture);
        if (!collider) return true;
        // An edge collider has a fixture per segment; report it once.
        if (std::find(found.begin(), found.end(), collider) != found.end()) return true;
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // Meeting bounding boxes are not enough: a small circle near the corner of a turned
            // box can lie inside its bounds and still miss it.
            if (b2TestOverlap(&circle_, 0, shape, child, identity_, xf)) {
                found.push_back(collider);
                return all_;  // the first one will do unless all are wanted
            }
        }
        return true;
    }

    b2AABB Bounds() const {
        b2AABB box;
        b2Vec2 r(circle_.m_radius, circle_.m_radius);
        box.lowerBound = circle_.m_p - r;
        box.upperBound = circle_.m_p + r;
        return box;
    }

    std::vector<Collider2D*> found;

private:
    const QueryFilter& filter_;
    bool all_;
    b2CircleShape circle_;
    b2Transform identity_;
};

// Stops at the first fixture that contains the point. Box2D's edge shapes contain no point, so
// edge colliders are not found this way.
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(const QueryFilter& filter, Vector2 point) : filter_(filter), point_(point.x, point.y) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = filter_.Accept(fixture);
        if (!collider || !fixture->TestPoint(point_)) return true;
        found = collider;
        return false;
    }

    Collider2D* found = nullptr;

private:
    const QueryFilter& filter_;
    b2Vec2 point_;
};

// Box2D reports fixtures in no particular order, but each returned fraction shortens the ray.
// After a hit at 0.6, only something nearer, say 0.3, is still reported, so overwriting the fields
// leaves the nearest hit.
class RayQuery final : public b2RayCastCallback {
public:
    explicit RayQuery(const QueryFilter& filter) : filter_(filter) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = filter_.Accept(fixture);
        if (!collider) return -1.0f;  // ignore it, go on
        hit = collider;
        hitPoint = {point.x, point.y};
        hitNormal = {normal.x, normal.y};
        hitFraction = fraction;
        return fraction;  // only nearer hits from here on
    }

    Collider2D* hit = nullptr;
    Vector2 hitPoint, hitNormal;
    float hitFraction = 1.0f;

private:
    const QueryFilter& filter_;
};

QueryFilter MakeFilter(uint32_t layerMask) {
    PhysicsWorld& world = PhysicsWorld::Get();
    return {world, layerMask, world.settings.queriesHitTriggers};
}
}  // namespace

// Returns whichever match the tree walk meets first, not the nearest one.
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
    QueryFilter filter = MakeFilter(layerMask);
    CircleQuery query(filter, center, radius, false);
    filter.world.world()->QueryAABB(&query, query.Bounds());
    return query.found.empty() ? nullptr : query.found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    QueryFilter filter = MakeFilter(layerMask);
    CircleQuery query(filter, center, radius, true);
    filter.world.world()->QueryAABB(&query, query.Bounds());
    // A plain return of a member would copy the vector.
    return std::move(query.found);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    QueryFilter filter = MakeFilter(layerMask);
    PointQuery query(filter, point);
    b2AABB box;
    // A tiny box around the point picks the candidates. At larger coordinates such as 100 the
    // epsilon is rounded away and the box shrinks to the point, which still meets the bounds
    // around it.
    box.lowerBound.Set(point.x - b2_epsilon, point.y - b2_epsilon);
    box.upperBound.Set(point.x + b2_epsilon, point.y + b2_epsilon);
    filter.world.world()->QueryAABB(&query, box);
    return query.found;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D result;
    Vector2 unit = direction.Normalized();
    // A collider around the origin is the nearest hit there is.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        // This comes before the checks on distance and direction, so even a ray of zero length
        // reports a collider around its origin.
        result.collider = inside;
        result.rigidbody = inside->attachedRigidbody();
        result.point = origin;
        // There is no surface crossing here, so the normal simply faces back along the ray.
        result.normal = -unit;
        return result;
    }
    if (!(distance <= kMaxRayDistance)) distance = kMaxRayDistance;  // infinity (and NaN) too
    // Box2D asserts on a ray without length, so such a ray ends here as a miss.
    if (!(distance > 0.0f) || unit.SqrLength() == 0.0f) return result;

    QueryFilter filter = MakeFilter(layerMask);
    RayQuery query(filter);
    Vector2 end = origin + unit * distance;
    filter.world.world()->RayCast(&query, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!query.hit) return result;
    result.collider = query.hit;
    result.rigidbody = query.hit->attachedRigidbody();
    result.point = query.hitPoint;
    result.normal = query.hitNormal;
    result.fraction = query.hitFraction;
    // The fraction refers to the clamped length: 0.25 of an 8 m ray is 2 m.
    result.distance = query.hitFraction * distance;
    return result;
}

}  // namespace Ombrix::Engine
