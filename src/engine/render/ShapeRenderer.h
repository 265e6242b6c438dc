#pragma once

#include <vector>

#include "engine/render/Renderer2D.h"

namespace Ombrix::Engine {

enum class ShapeKind2D { Circle, Ellipse, RoundedRect, Polygon, Star };

// A filled shape with an optional outline, in local units, centred on `offset`. The base colour fills it.
class ShapeRenderer : public Renderer2D {
public:
    ShapeKind2D shape = ShapeKind2D::Circle;
    // Circle and star radius.
    float radius = 0.5f;
    // Ellipse and rounded rectangle extents (full width and height).
    Vector2 size{1.0f, 1.0f};
    float cornerRadius = 0.1f;
    // Convex polygon corners, in order.
    std::vector<Vector2> points;
    // Star shape.
    int starPoints = 5;
    float starInnerRatio = 0.5f;
    Vector2 offset;
    // Degrees, added to the object's rotation.
    float rotation = 0.0f;
    bool filled = true;
    // Lies inside the edge (centred on it for polygons); 0 for none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();

    void Draw(DrawContext& context) override;
};

}  // namespace Ombrix::Engine
