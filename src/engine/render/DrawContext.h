#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Math.h"
#include "engine/render/ImageStyle.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

class PictureCache;
class Transform;
struct ShapeKey;

// World space: a camera's units, y up. Screen space: logical pixels, origin top-left, y down.
enum class DrawSpace { World, Screen };
enum class BlendMode { Alpha, Additive };

struct MeshVertex {
    Vector2 position;
    Vector2 uv;  // 0..1 across the texture, v down
    Color color = Color::White();
};

// The drawing surface handed to renderers, screen layers and the UI. Every position and size is in the
// current local coordinates: the model placement (usually the drawing object's transform) inside the space.
// Angles turn from +x towards +y of the space: counter-clockwise in the world, clockwise on the screen.
// Round shapes come from pre-rendered anti-aliased textures; polygon fills are triangles with a soft rim
// (a coverage texture on the software renderer, whose triangles have whole-pixel corners).
class DrawContext {
public:
    // `view` maps the space to the target's drawing units (logical pixels for the screen).
    DrawContext(DrawSpace space, const Affine2D& view);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    DrawSpace space() const { return space_; }
    bool yUp() const { return space_ == DrawSpace::World; }
    const Affine2D& view() const { return view_; }
    const Affine2D& model() const { return model_; }
    // Local coordinates to target units.
    const Affine2D& matrix() const { return matrix_; }
    void SetModel(const Affine2D& model);
    // The world (or, on the screen, pixel) placement of a transform.
    void SetModel(const Transform& transform);
    void ResetModel() { SetModel(Affine2D::Identity()); }
    // Target pixels per local unit.
    float PixelsPerUnit() const;

    // Multiplies the alpha of everything drawn (fading groups).
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float alpha() const { return alpha_; }
    void SetBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode blendMode() const { return blend_; }
    // Clips to the bounding box of a local rectangle (nested clips intersect); pop in reverse order.
    void PushClip(Vector2 center, Vector2 size);
    void PopClip();

    // Round shapes (anti-aliased).
    void FillCircle(Vector2 center, float radius, Color color);
    void DrawCircle(Vector2 center, float radius, float thickness, Color color);
    void FillCircleOutlined(Vector2 center, float radius, Color fill, float outlineWidth, Color outline);
    void FillEllipse(Vector2 center, Vector2 radii, float rotation, Color color);
    void FillRoundedRect(Vector2 center, Vector2 size, float cornerRadius, Color color,
                         float rotation = 0.0f);
    void DrawRoundedRect(Vector2 center, Vector2 size, float cornerRadius, float thickness, Color color,
                         float rotation = 0.0f);
    // The outline lies inside the size.
    void FillRoundedRectOutlined(Vector2 center, Vector2 size, float cornerRadius, Color fill,
                                 float outlineWidth, Color outline, float rotation = 0.0f);
    void FillStar(Vector2 center, float outerRadius, Color color, float rotation = 0.0f, int points = 5,
                  float innerRatio = 0.5f);

    // Straight shapes.
    void FillRect(Vector2 center, Vector2 size, Color color, float rotation = 0.0f);
    // Colours at the top and bottom edges (the space's up).
    void FillRectGradient(Vector2 center, Vector2 size, Color top, Color bottom);
    // A convex polygon; `smoothEdges` anti-aliases its edges.
    void FillPolygon(std::span<const Vector2> points, Color color, bool smoothEdges = true);
    // A circle as a flat triangle fan (no anti-aliasing).
    void FillCircleFlat(Vector2 center, float radius, Color color, int segments = 48);
    void DrawLine(Vector2 from, Vector2 to, float thickness, Color color, bool roundCaps = true);
    void DrawPolyline(std::span<const Vector2> points, float thickness, Color color, bool closed = false);

    // Images: `size` in local units; upright means the image's top faces the space's up.
    void DrawImage(const Texture& texture, Vector2 center, Vector2 size, const ImageStyle& style = {});
    void DrawImageSliced(const Texture& texture, Vector2 center, Vector2 size, SliceBorders borders,
                         float unitsPerTexel, Color tint = Color::White());
    // Textured (or, with an empty texture, coloured) triangles; three indices per triangle.
    void DrawMesh(const Texture& texture, std::span<const MeshVertex> vertices, std::span<const int> indices);

    // Text through a cached texture: rendered once per text, font, size, wrap and alignment.
    void DrawText(const TextStyle& style, std::string_view text, Vector2 anchor);
    // Size of the text block in local units.
    Vector2 MeasureText(const TextStyle& style, std::string_view text);

    // What `draw` draws in local coordinates inside the box (centre, size), shown from a picture `cache` made
    // at this target's pixel size (drawn again only for a new placement or a new `key`), times `tint`. The
    // picture is made over `under`: the colour already on the target there, when it is known to be one.
    void DrawCached(PictureCache& cache, Vector2 center, Vector2 size,
                    const std::function<void(DrawContext&)>& draw, Color tint = Color::White(),
                    std::span<const uint32_t> key = {}, Color under = Color::Clear());

    // Draw calls issued through this context (for measuring).
    int drawCalls() const { return drawCalls_; }

private:
    struct Placed {
        Vector2 c;  // centre, target units
        Vector2 u;  // half extent along the box's x
        Vector2 v;  // half extent towards the box's up
        float angle;
        bool mirrored;
    };
    struct ClipRect {
        float x0, y0, x1, y1;
    };
    Placed Place(Vector2 center, Vector2 half, float rotation) const;
    Color Tinted(Color c) const;
    float Snap(float v) const;
    // To the nearest whole output pixel on every renderer: the pieces of one box meet without a seam.
    float PixelSnap(float v) const;
    // Bakes the colour into the shape texture where tinting at draw time is slow; returns the tint left.
    Color Bake(ShapeKey& key, Color color) const;
    void FillConvexTarget(std::span<const Vector2> points, Color color, bool smooth);
    bool FillPolygonTexture(std::span<const Vector2> points, Color color);
    void FillEllipseTarget(Vector2 center, float rx, float ry, float angle, Color color);
    void RoundedRectTarget(Vector2 center, float w, float h, float angle, float radius, float thickness,
                           Color color);
    void LineTarget(Vector2 a, Vector2 b, float thickness, Color color);
    void FillRectTarget(float x0, float y0, float x1, float y1, Color color);
    void ApplyClip();

    DrawSpace space_;
    Affine2D view_;
    Affine2D model_;
    Affine2D matrix_;
    float alpha_ = 1.0f;
    BlendMode blend_ = BlendMode::Alpha;
    float density_ = 1.0f;
    bool snap_ = false;
    std::vector<ClipRect> clips_;
    int drawCalls_ = 0;
};

}  // namespace Ombrix::Engine
