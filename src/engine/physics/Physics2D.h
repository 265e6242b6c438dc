#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace Ombrix::Engine {

class Collider2D;

// Queries against the physics world as of the last step (or the last SyncTransforms). A collider is seen when
// its object's layer is in `layerMask`; triggers are seen unless the world's settings say otherwise.
class Physics2D {
public:
    // Longest ray, in metres; longer requests are cut to it.
    static constexpr float kMaxRayDistance = 10000.0f;

    // A collider overlapping the circle (exact shape test), or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = LayerMask::kAll);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     uint32_t layerMask = LayerMask::kAll);
    // A collider containing the point, or null. Edges contain no point.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = LayerMask::kAll);
    // The nearest collider along the ray within `distance` metres. A collider containing the origin is hit
    // at distance 0 (so distance 0 asks what contains the origin). `direction` need not be unit length.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kMaxRayDistance,
                                uint32_t layerMask = LayerMask::kAll);
};

}  // namespace Ombrix::Engine
