#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Ombrix::Engine {

// A two-sided polyline in the object's local space. Each segment is its own shape, so a body lying across a
// joint may report a contact per segment. Points closer than 5 mm to the previous one are dropped.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // At least two points; fewer leave the collider without shapes (with a warning).
    void SetPoints(std::vector<Vector2> points);

    ColliderGeometry WorldGeometry() const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace Ombrix::Engine
