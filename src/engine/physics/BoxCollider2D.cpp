/*
 * Turns the box's size, angle and the object's transform into a world rectangle, with both setters
 * ending in ShapeChanged so the physics world picks up the new values.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Ombrix::Engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    ShapeChanged();
}

void BoxCollider2D::SetAngle(float degrees) {
    angle_ = degrees;
    ShapeChanged();
}

ColliderGeometry BoxCollider2D::WorldGeometry() const {
    Vector3 scale = transform()->lossyScale();
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = WorldCenter();
    // A mirrored object still needs positive extents: size 1 at scale -2 gives a half size of 1.
    g.halfSize = {size_.x * 0.5f * std::fabs(scale.x), size_.y * 0.5f * std::fabs(scale.y)};
    g.angle = transform()->rotation() + angle_;
    return g;
}

}  // namespace Ombrix::Engine
