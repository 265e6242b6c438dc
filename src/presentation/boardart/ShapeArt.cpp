/*
 * Records shapes as a list of plain pieces and replays that list into a draw context. The shape
 * methods fill in a Piece and pass it to Add, which marks the art as changed. Draw either replays
 * the pieces directly or goes through the cached picture, for which Bounds supplies the box.
 * Several Piece fields change meaning with the kind, so a shape method, Bounds and DrawPieces must
 * agree on them, and a new kind needs a case in both switches.
 */
#include "presentation/boardart/ShapeArt.h"

#include <algorithm>

#include "engine/render/DrawContext.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::DrawContext;

namespace {
// Multiplies channel by channel, alpha included: a piece at alpha 0.35 under a tint at 0.5 is
// drawn at 0.175.
Color Tint(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
}  // namespace

// Every shape method ends here, so no piece can be added without a new stamp. Returning the art
// itself lets calls be chained.
ShapeArt& ShapeArt::Add(Piece piece) {
    pieces_.push_back(std::move(piece));
    Changed();
    return *this;
}

void ShapeArt::Clear() {
    pieces_.clear();
    Changed();
}

void ShapeArt::Changed() {
    // The counter is shared by all ShapeArt objects, so a stamp is never handed out twice, even to
    // different arts; 0 means the pieces were never touched. The increment isn't atomic, so pieces
    // should be edited from one thread.
    static uint64_t stamps = 0;
    stamp_ = ++stamps;
    picture_.Invalidate();
}

// Replays the pieces with the base colour already applied, without using this object's own cached
// picture.
void ShapeArt::DrawArt(DrawContext& dc) {
    if (color.a > 0.0f) DrawPieces(dc, color);
}

ShapeArt& ShapeArt::Circle(Vector2 center, float radius, Color fill) {
    Piece p;
    p.kind = Kind::Circle;
    p.center = center;
    p.radius = radius;
    p.fill = fill;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::CircleOutlined(Vector2 center, float radius, Color fill, float outlineWidth,
                                   Color outline) {
    Piece p;
    p.kind = Kind::CircleOutlined;
    p.center = center;
    p.radius = radius;
    p.width = outlineWidth;
    p.fill = fill;
    p.second = outline;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Ring(Vector2 center, float radius, float thickness, Color color) {
    Piece p;
    p.kind = Kind::Ring;
    p.center = center;
    p.radius = radius;
    p.width = thickness;
    p.fill = color;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Ellipse(Vector2 center, Vector2 radii, Color fill, float rotation) {
    Piece p;
    p.kind = Kind::Ellipse;
    p.center = center;
    // For an ellipse `size` holds the two radii, not the full extents as it does for rectangles.
    p.size = radii;
    p.rotation = rotation;
    p.fill = fill;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::RoundedRect(Vector2 center, Vector2 size, float cornerRadius, Color fill,
                                float rotation) {
    Piece p;
    p.kind = Kind::RoundedRect;
    p.center = center;
    p.size = size;
    p.radius = cornerRadius;
    p.rotation = rotation;
    p.fill = fill;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::RoundedRectOutlined(Vector2 center, Vector2 size, float cornerRadius, Color fill,
                                        float outlineWidth, Color outline, float rotation) {
    Piece p;
    p.kind = Kind::RoundedRectOutlined;
    p.center = center;
    p.size = size;
    p.radius = cornerRadius;
    p.rotation = rotation;
    p.width = outlineWidth;
    p.fill = fill;
    p.second = outline;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Rect(Vector2 center, Vector2 size, Color fill, float rotation) {
    Piece p;
    p.kind = Kind::Rect;
    p.center = center;
    p.size = size;
    p.rotation = rotation;
    p.fill = fill;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Gradient(Vector2 center, Vector2 size, Color top, Color bottom) {
    Piece p;
    p.kind = Kind::Gradient;
    p.center = center;
    p.size = size;
    p.fill = top;
    p.second = bottom;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Polygon(std::vector<Vector2> points, Color fill) {
    Piece p;
    p.kind = Kind::Polygon;
    p.fill = fill;
    p.polygon = std::move(points);
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Line(Vector2 from, Vector2 to, float thickness, Color color) {
    Piece p;
    p.kind = Kind::Line;
    // A line has no centre: `center` holds its start and `size` its end point, both as positions.
    p.center = from;
    p.size = to;
    p.width = thickness;
    p.fill = color;
    return Add(std::move(p));
}

ShapeArt& ShapeArt::Star(Vector2 center, float radius, Color fill, float rotation, int points,
                         float innerRatio) {
    Piece p;
    p.kind = Kind::Star;
    p.center = center;
    p.radius = radius;
    p.rotation = rotation;
    // For a star `width` carries the inner ratio, a plain factor and not a thickness.
    p.width = innerRatio;
    p.points = points;
    p.fill = fill;
    return Add(std::move(p));
}

void ShapeArt::Draw(DrawContext& dc) {
    // The check for no pieces also keeps Bounds from being asked for a box around nothing.
    if (color.a <= 0.0f || pieces_.empty()) return;
    if (!cached) {
        DrawPieces(dc, color);
        return;
    }
    Vector2 center, size;
    Bounds(center, size);
    // The picture is painted with a white tint and the base colour is applied when it is shown. A
    // change of `color` therefore needs no repaint, which is why it doesn't go through Changed.
    dc.DrawCached(
        picture_, center, size, [this](DrawContext& inner) { DrawPieces(inner, Color::White()); }, color);
}

void ShapeArt::Bounds(Vector2& center, Vector2& size) const {
    // Starts inside out so that the first piece sets both corners. With no pieces the box stays
    // that way and its size comes out negative.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto take = [&](Vector2 c, float reach) {
        lo = {std::min(lo.x, c.x - reach), std::min(lo.y, c.y - reach)};
        hi = {std::max(hi.x, c.x + reach), std::max(hi.y, c.y + reach)};
    };
    for (const Piece& p : pieces_) {
        switch (p.kind) {
            case Kind::Circle:
            case Kind::CircleOutlined:
            case Kind::Ring:
            case Kind::Star:
                // The radius alone would do for a filled circle, whose width is 0. For a star the
                // inner ratio is added as if it were a length, which only makes the box roomier:
                // radius 1 and ratio 0.5 reach 1.5.
                take(p.center, p.radius + p.width);
                break;
            case Kind::Ellipse:
                // The larger radius covers the ellipse at any rotation.
                take(p.center, std::max(p.size.x, p.size.y));
                break;
            case Kind::RoundedRect:
            case Kind::RoundedRectOutlined:
            case Kind::Rect:
            case Kind::Gradient:
                // Half the diagonal covers the rectangle however it is turned: a 3 by 4 piece
                // reaches 2.5 each way, giving a 5 by 5 box.
                take(p.center, 0.5f * p.size.Length());
                break;
            case Kind::Polygon:
                for (Vector2 q : p.polygon) take(q, 0.0f);
                break;
            case Kind::Line:
                // Takes both ends with the full thickness as margin, twice what the line's half
                // width needs.
                take(p.center, p.width);
                take(p.size, p.width);
                break;
        }
    }
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

void ShapeArt::DrawPieces(DrawContext& dc, Color tint) const {
    // List order is paint order, so later pieces cover earlier ones. The tint applies to each
    // piece separately, so overlapping pieces show through one another when its alpha is below 1.
    for (const Piece& p : pieces_) {
        Color fill = Tint(p.fill, tint), second = Tint(p.second, tint);
        switch (p.kind) {
            case Kind::Circle:
                dc.FillCircle(p.center, p.radius, fill);
                break;
            case Kind::CircleOutlined:
                dc.FillCircleOutlined(p.center, p.radius, fill, p.width, second);
                break;
            case Kind::Ring:
                dc.DrawCircle(p.center, p.radius, p.width, fill);
                break;
            case Kind::Ellipse:
                dc.FillEllipse(p.center, p.size, p.rotation, fill);
                break;
            case Kind::RoundedRect:
                dc.FillRoundedRect(p.center, p.size, p.radius, fill, p.rotation);
                break;
            case Kind::RoundedRectOutlined:
                dc.FillRoundedRectOutlined(p.center, p.size, p.radius, fill, p.width, second, p.rotation);
                break;
            case Kind::Rect:
                dc.FillRect(p.center, p.size, fill, p.rotation);
                break;
            case Kind::Gradient:
                dc.FillRectGradient(p.center, p.size, fill, second);
                break;
            case Kind::Polygon:
                // Fewer than three points enclose no area, so such a polygon is left out of the
                // drawing, though Bounds still counts its points.
                if (p.polygon.size() >= 3) dc.FillPolygon(p.polygon, fill);
                break;
            case Kind::Line:
                dc.DrawLine(p.center, p.size, p.width, fill);
                break;
            case Kind::Star:
                dc.FillStar(p.center, p.radius, fill, p.rotation, p.points, p.width);
                break;
        }
    }
}
