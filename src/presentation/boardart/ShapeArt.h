#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer2D.h"

// A small picture made of shapes, drawn in the object's local units in the order they were added. The base
// colour tints every piece (white keeps the pieces' own colours; its alpha fades the whole picture). Art that
// stays where it is (the backdrop, the container) sets `cached`: it is then drawn once into a picture at the
// screen's pixel size and shown from it until its placement or its pieces change.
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

    bool cached = false;

    void Clear();
    size_t pieceCount() const { return pieces_.size(); }

    void Draw(Ombrix::Engine::DrawContext& context) override;
    bool IsStaticArt() const override { return cached; }
    void ArtBounds(Vector2& center, Vector2& size) const override { Bounds(center, size); }
    uint64_t ArtStamp() const override { return stamp_; }
    void DrawArt(Ombrix::Engine::DrawContext& context) override;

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
    void DrawPieces(Ombrix::Engine::DrawContext& context, Color tint) const;
    // Local box around every piece.
    void Bounds(Vector2& center, Vector2& size) const;

    std::vector<Piece> pieces_;
    void Changed();

    Ombrix::Engine::PictureCache picture_;
    uint64_t stamp_ = 0;
};
