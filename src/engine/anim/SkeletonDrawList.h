#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/SkeletonAttachment.h"
#include "engine/core/Affine2D.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {

enum class SkeletonDrawShape { Circle, Ellipse, RoundedRect, Polygon, Polyline };

// One shape in world space, ready to draw. Colours already carry the skeleton's and the slot's tint.
struct SkeletonDrawItem {
    SkeletonDrawShape shape = SkeletonDrawShape::Circle;
    int slot = -1;              // slot index in its skeleton
    Vector2 centre{};           // circle, ellipse, rounded rect
    Vector2 radii{};            // circle and ellipse semi-axes; rounded rect half width and height
    float rotation = 0.0f;      // degrees: ellipse and rect x axis
    float cornerRadius = 0.0f;  // rounded rect
    uint32_t firstPoint = 0;    // polygon (convex, closed) and polyline points in the list's `points`
    uint32_t pointCount = 0;
    bool closed = false;          // polyline
    Color fill = Color::Clear();  // alpha 0: not filled
    Color stroke = Color::Clear();
    float strokeWidth = 0.0f;  // world units; 0: no outline

    bool HasFill() const { return fill.a > 0.0f; }
    bool HasStroke() const { return stroke.a > 0.0f && strokeWidth > 0.0f; }
};

// A flat list of shapes in draw order (back to front). Reused between frames: Clear keeps the memory.
class SkeletonDrawList {
public:
    std::vector<SkeletonDrawItem> items;
    std::vector<Vector2> points;

    void Clear() {
        items.clear();
        points.clear();
    }
    const Vector2* PointsOf(const SkeletonDrawItem& item) const { return points.data() + item.firstPoint; }

    // Appends an attachment placed by `world` (its bone's world transform) and tinted by `tint`.
    void Append(const SkeletonAttachment& attachment, const Affine2D& world, Color tint, int slot);
};

}  // namespace Ombrix::Engine
