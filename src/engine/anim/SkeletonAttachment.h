#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

enum class AttachmentShape { Circle, Ellipse, RoundedRect, Polygon, Arc, Polyline };

// A vector shape drawn by a slot, in the coordinates of the slot's bone. Immutable once loaded.
struct SkeletonAttachment {
    std::string name;
    AttachmentShape shape = AttachmentShape::Circle;
    Vector2 centre{};           // circle, ellipse, rounded rect, arc
    Vector2 radii{1.0f, 1.0f};  // circle (x = y), ellipse, arc; rounded rect: half width and half height
    float rotation = 0.0f;      // degrees, ellipse and rounded rect axes
    float cornerRadius = 0.0f;  // rounded rect
    float startAngle = 0.0f;    // arc, degrees counter-clockwise from +x
    float endAngle = 180.0f;
    // Polygon corners (convex), polyline points, or the arc sampled at load time.
    std::vector<Vector2> points;
    bool closed = false;  // polyline: join the last point to the first
    Color fill = Color::Clear();
    Color stroke = Color::Clear();
    float strokeWidth = 0.0f;

    bool HasFill() const { return fill.a > 0.0f; }
    bool HasStroke() const { return stroke.a > 0.0f && strokeWidth > 0.0f; }
    // Samples an arc into `points` (and closes it into a chord shape when filled).
    void SampleArc();
};

}  // namespace Ombrix::Engine
