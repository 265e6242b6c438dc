#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

// A small picture made of shapes, drawn in the object's local units in the order they were added. The base
// colour tints every piece (white keeps the pieces' own colours; its alpha fades the whole picture).
class ShapeArt : public Ombrix::Engine::Renderer2D {
public:
    using Vector2 = Ombrix::Engine::Vector2;
    using Color = Ombrix::Engine::Color;

    ShapeArt& Circle(Vector2 center, float radius, Color fill);
    // The outline lies inside the radius.
    ShapeArt& CircleOutlined(Vector2 center, float radius, Color fill, float outlineWidth, Color outline);
    ShapeArt& Ring(Vector2 center, float radius, float thickness, Color color);
    ShapeArt& Ellipse(Vector2 center, Vector2 radii, Color fill, float rotation = 0.0f);
    ShapeArt& RoundedRect(Vector2 center, Vector2 size, float cornerRadius, Color fill,
                          float rotation = 0.0f);
    ShapeArt& RoundedRectOutlined(Vector2 center, Vector2 size, float cornerRadius, Color fill,
                                  float outlineWidth, Color outline, float rotation = 0.0f);
    ShapeArt& Rect(Vector2 center, Vector2 size, Color fill, float rotation = 0.0f);
    // Colours at the top and bottom edges.
    ShapeArt& Gradient(Vector2 center, Vector2 size, Color top, Color bottom);
    // A convex polygon.
    ShapeArt& Polygon(std::vector<Vector2> points, Color fill);
    ShapeArt& Line(Vector2 from, Vector2 to, float thickness, Color color);
    ShapeArt& Star(Vector2 center, float radius, Color fill, float rotation = 0.0f, int points = 5,
                   float innerRatio = 0.5f);

    void Clear() { pieces_.clear(); }
    size_t pieceCount() const { return pieces_.size(); }

    void Draw(Ombrix::Engine::DrawContext& context) override;

private:
    enum class Kind {
        Circle,
        CircleOutlined,
        Ring,
        Ellipse,
        RoundedRect,
        RoundedRectOutlined,
        Rect,
        Gradient,
        Polygon,
        Line,
        Star
    };
    struct Piece {
        Kind kind = Kind::Circle;
        Vector2 center;
        Vector2 size;  // radii, extents or the line's end, by kind
        float radius = 0.0f;
        float rotation = 0.0f;
        float width = 0.0f;  // outline, ring or line thickness
        int points = 5;
        Color fill;
        Color second;  // outline or bottom colour
        std::vector<Vector2> polygon;
    };
    ShapeArt& Add(Piece piece);

    std::vector<Piece> pieces_;
};
