/*
 * Draws one of five shapes through the context, combining fill and outline differently for each.
 * Circles and rounded rectangles leave the outline to the context, ellipses and stars lay a
 * smaller fill over a shape in the outline colour, and polygons stroke their edge last.
 */
#include "engine/render/ShapeRenderer.h"

namespace Ombrix::Engine {

void ShapeRenderer::Draw(DrawContext& dc) {
    Color fill = filled ? color : Color::Clear();
    switch (shape) {
        case ShapeKind2D::Circle:
            if (outlineWidth > 0.0f && !filled)
                dc.DrawCircle(offset, radius, outlineWidth, outlineColor);
            else
                dc.FillCircleOutlined(offset, radius, fill, outlineWidth, outlineColor);
            break;
        case ShapeKind2D::Ellipse:
            if (outlineWidth > 0.0f) dc.FillEllipse(offset, size * 0.5f, rotation, outlineColor);
            if (filled) {
                // A 2 x 1 ellipse with outline 0.1 has half extents 1 and 0.5, so the fill gets
                // 0.9 and 0.4. An outline wider than the shape stops at zero.
                Vector2 inner{std::max(size.x * 0.5f - outlineWidth, 0.0f),
                              std::max(size.y * 0.5f - outlineWidth, 0.0f)};
                dc.FillEllipse(offset, inner, rotation, fill);
            }
            break;
        case ShapeKind2D::RoundedRect:
            if (outlineWidth > 0.0f && !filled)
                dc.DrawRoundedRect(offset, size, cornerRadius, outlineWidth, outlineColor, rotation);
            else
                dc.FillRoundedRectOutlined(offset, size, cornerRadius, fill, outlineWidth, outlineColor,
                                           rotation);
            break;
        case ShapeKind2D::Polygon: {
            if (points.size() < 3) break;
            std::vector<Vector2> placed;
            placed.reserve(points.size());
            // Corners turn about the local origin before the shift, so `rotation` does not swing
            // `offset` around.
            for (Vector2 p : points) placed.push_back(offset + p.Rotated(rotation));
            if (filled) dc.FillPolygon(placed, fill);
            if (outlineWidth > 0.0f) dc.DrawPolyline(placed, outlineWidth, outlineColor, true);
            break;
        }
        case ShapeKind2D::Star:
            if (outlineWidth > 0.0f)
                dc.FillStar(offset, radius, outlineColor, rotation, starPoints, starInnerRatio);
            // Radius 0.5 with outline 0.1 leaves a fill radius of 0.34.
            if (filled)
                dc.FillStar(offset, std::max(radius - outlineWidth * 1.6f, 0.0f), fill, rotation, starPoints,
                            starInnerRatio);
            break;
    }
}

}  // namespace Ombrix::Engine
