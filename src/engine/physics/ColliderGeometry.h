#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// The shape of a collider in one frame (world space, or a body's frame). Metres and degrees.
struct ColliderGeometry {
    enum class Kind { Circle, Box, Edge };

    Kind kind = Kind::Circle;
    Vector2 center;               // circle and box
    float radius = 0.0f;          // circle
    Vector2 halfSize;             // box
    float angle = 0.0f;           // box, degrees counter-clockwise
    std::vector<Vector2> points;  // edge: a polyline
};

}  // namespace Ombrix::Engine
