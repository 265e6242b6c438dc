/*
 * Keeps a cleaned polyline in local space and maps it to world points on request.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixtureBuilder.h"

namespace Ombrix::Engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = FixtureBuilder::CleanPolyline(points);
    // Three copies of one point leave a single one, which warns. The world is still told below,
    // because the shape has changed even then.
    if (points_.size() < 2)
        Log::Warning(FormatText("EdgeCollider2D on '{0}' needs two distinct points, got {1}; it has no shape",
                                name(), points_.size()));
    // Edges are rebuilt rather than reshaped: the number of segments may change.
    ShapeChanged(true);
}

ColliderGeometry EdgeCollider2D::WorldGeometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Edge;
    g.points.reserve(points_.size());
    // The offset is added before the transform, so it is scaled and turned with the points.
    for (Vector2 p : points_) g.points.push_back(transform()->TransformPoint(Vector3(p + offset())).XY());
    return g;
}

}  // namespace Ombrix::Engine
