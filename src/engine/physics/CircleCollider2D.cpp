/*
 * Derives the world circle from the radius and the object's transform, and reports radius changes
 * through ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Ombrix::Engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

ColliderGeometry CircleCollider2D::WorldGeometry() const {
    Vector3 scale = transform()->lossyScale();
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Circle;
    g.center = WorldCenter();
    // Radius 0.5 at scale (2, -3) gives 1.5.
    g.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return g;
}

}  // namespace Ombrix::Engine
