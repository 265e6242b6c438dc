/*
 * Draws flat shapes by mapping them to target units with the view and model matrix, then copying a
 * cached shape texture or sending rectangles and triangles to SDL. Public methods place the shape
 * and tint its colour by alpha_; the methods ending in Target expect target units and a colour
 * already tinted. Target units times density_ are pixels, and texture sizes are chosen in pixels.
 * On a software device snap_ is set, which bakes colours into the textures, puts upright shapes on
 * whole pixels and draws smooth polygons and lines from textures. Clips are a stack, and SDL holds
 * the top one.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/backend/DrawDetail.h"
#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

using namespace DrawDetail;

DrawContext::DrawContext(DrawSpace space, const Affine2D& view) : space_(space), view_(view), matrix_(view) {
    auto& device = RenderDevice::Get();
    // Both are read once, so a context keeps the density and the drawing path it was made with.
    density_ = device.density();
    snap_ = device.software();
}

DrawContext::~DrawContext() {
    // Clips still pushed when the context ends must not cut what is drawn after it.
    if (!clips_.empty() && Sdl()) SDL_RenderSetClipRect(Sdl(), nullptr);
}

void DrawContext::SetModel(const Affine2D& model) {
    model_ = model;
    matrix_ = view_ * model_;
}

void DrawContext::SetModel(const Transform& t) {
    Vector3 p = t.position(), s = t.lossyScale();
    SetModel(Affine2D::TRS(p.XY(), t.rotation(), s.XY()));
}

float DrawContext::PixelsPerUnit() const {
    return matrix_.UniformScale();
}

Color DrawContext::Tinted(Color c) const {
    return c.WithAlpha(c.a * alpha_);
}

float DrawContext::Snap(float v) const {
    return snap_ ? std::round(v * density_) / density_ : v;
}

// Rounds on every device, where Snap does so only on a software one; upright rounded rectangles
// need it to copy their corners texel for pixel. With density 2, 10.3 becomes 21 / 2 = 10.5.
float DrawContext::PixelSnap(float v) const {
    return std::round(v * density_) / density_;
}

// On a software device the colour goes into the texture's key and the copy is made with white, so
// each colour, alpha included, has a cache entry of its own. Elsewhere the key stays without
// colour, one texture serves every tint, and the colour comes back for the copy. Call it before
// the texture is looked up, and copy with the colour it returns.
Color DrawContext::Bake(ShapeKey& key, Color color) const {
    if (!snap_) return color;
    Color32 c = Color32::From(color);
    key.color = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    return Color::White();
}

// Carries the half sides through the matrix as vectors, so u and v are the box's right and up in
// target units. Their lengths are half the drawn width and height, which is why callers double
// them.
DrawContext::Placed DrawContext::Place(Vector2 center, Vector2 half, float rotation) const {
    Vector2 ex = Vector2{half.x, 0.0f}.Rotated(rotation);
    // Up is +y in a space whose y runs up and -y in one whose y runs down, so v points to the
    // shape's visual top in both.
    Vector2 ey = Vector2{0.0f, yUp() ? half.y : -half.y}.Rotated(rotation);
    Placed p;
    p.c = matrix_.Apply(center);
    p.u = matrix_.ApplyVector(ex);
    p.v = matrix_.ApplyVector(ey);
    p.angle = AngleOf(p.u);
    // The target's y runs down, so the box's down is -v; a left-handed pair is a mirror image.
    p.mirrored = Cross(p.u, -p.v) < 0.0f;
    return p;
}

// ---- clipping

void DrawContext::PushClip(Vector2 center, Vector2 size) {
    Vector2 h = size * 0.5f;
    // Starts inside out, so the first corner sets all four sides.
    ClipRect r{1e30f, 1e30f, -1e30f, -1e30f};
    // The matrix may turn the rectangle, so each corner is mapped and the clip becomes the upright
    // box around them. For a turned rectangle that box is larger than the rectangle itself.
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        Vector2 p = matrix_.Apply(center + corner);
        r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    if (!clips_.empty()) {
        const ClipRect& o = clips_.back();
        // Cut by the clip below, so a nested clip can only shrink. Two that do not meet give x1 <
        // x0 or y1 < y0, which ApplyClip turns into an empty size.
        r = {std::max(r.x0, o.x0), std::max(r.y0, o.y0), std::min(r.x1, o.x1), std::min(r.y1, o.y1)};
    }
    clips_.push_back(r);
    ApplyClip();
}

void DrawContext::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void DrawContext::ApplyClip() {
    if (!Sdl()) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(Sdl(), nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    // Rounded outwards to keep pixels that are partly inside: 10.4 to 20.2 becomes x 10 and width
    // 21 - 10 = 11.
    int x0 = int(std::floor(c.x0)), y0 = int(std::floor(c.y0));
    SDL_Rect rect{x0, y0, std::max(int(std::ceil(c.x1)) - x0, 0), std::max(int(std::ceil(c.y1)) - y0, 0)};
    // An empty clip would mean "no clip" to SDL; keep one off-target pixel instead.
    if (rect.w == 0 || rect.h == 0) rect = {-4, -4, 1, 1};
    SDL_RenderSetClipRect(Sdl(), &rect);
}

// ---- round shapes

void DrawContext::FillEllipseTarget(Vector2 c, float rx, float ry, float angle, Color color) {
    auto& device = RenderDevice::Get();
    if (!device.ready() || color.a <= 0.0f) return;
    float w = 2.0f * rx * density_, h = 2.0f * ry * density_;
    if (w < 0.25f || h < 0.25f) return;
    ShapeKey key{ShapeKind::Ellipse};
    // Sides less than 0.75 pixel apart count as a circle. Its turn does not show, so the angle is
    // dropped and one texture serves all rotations.
    bool round = std::fabs(w - h) < 0.75f;
    if (round) {
        int d = std::clamp(int(std::lround((w + h) * 0.5f)), 1, ShapeTextureCache::kMaxSide);
        key.a = key.b = d;
        angle = 0.0f;
    } else {
        // One factor for both sides keeps the proportions of an ellipse too large for a texture;
        // kx and ky stretch it back to full size.
        float fit = std::min(1.0f, ShapeTextureCache::kMaxSide / std::max(w, h));
        key.a = std::max(1, int(std::lround(w * fit)));
        key.b = std::max(1, int(std::lround(h * fit)));
    }
    color = Bake(key, color);
    const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
    if (!tex) return;
    // Target units per texel; at texel size exactly when snapping to pixels.
    float kx = w / key.a / density_, ky = h / key.b / density_;
    // On a software device a texture within a pixel of the wanted size is copied at its own size,
    // since stretching would resample its edge: a circle 20.4 pixels wide is drawn 20 wide.
    bool exact = snap_ && std::fabs(w - key.a) <= 1.0f && std::fabs(h - key.b) <= 1.0f;
    if (exact) kx = ky = 1.0f / density_;
    // Measured from the texture and not from the key, so that a margin around the shape scales
    // along with it.
    float dw = tex->width * kx, dh = tex->height * ky;
    SDL_FRect dst{c.x - dw * 0.5f, c.y - dh * 0.5f, dw, dh};
    if (exact && angle == 0.0f) {
        dst.x = Snap(dst.x);
        dst.y = Snap(dst.y);
    }
    Copy(tex->texture, nullptr, dst, angle, nullptr, SDL_FLIP_NONE, color, blend_);
    ++drawCalls_;
}

void DrawContext::FillCircle(Vector2 center, float radius, Color color) {
    FillEllipse(center, {radius, radius}, 0.0f, color);
}

void DrawContext::FillEllipse(Vector2 center, Vector2 radii, float rotation, Color color) {
    Placed p = Place(center, radii, rotation);
    FillEllipseTarget(p.c, p.u.Length(), p.v.Length(), p.angle, Tinted(color));
}

void DrawContext::DrawCircle(Vector2 center, float radius, float thickness, Color color) {
    auto& device = RenderDevice::Get();
    color = Tinted(color);
    if (!device.ready() || color.a <= 0.0f) return;
    float scale = matrix_.UniformScale();
    // A rim can be no thicker than the radius, at which point the ring has become a full disc.
    float d = 2.0f * radius * scale * density_, t = std::min(thickness * scale * density_, d * 0.5f);
    if (d < 0.5f || t <= 0.0f) return;
    float fit = std::min(1.0f, ShapeTextureCache::kMaxSide / d);
    // The rim is kept in quarter pixels, at least one: 1.3 pixels gives 5. Rings that round to the
    // same numbers share a texture.
    ShapeKey key{ShapeKind::Ring, std::max(1, int(std::lround(d * fit))), 0,
                 std::max(1, int(std::lround(t * fit * 4)))};
    color = Bake(key, color);
    const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
    if (!tex) return;
    Vector2 c = matrix_.Apply(center);
    bool exact = snap_ && std::fabs(d - key.a) <= 1.0f;
    float k = exact ? 1.0f / density_ : d / key.a / density_;
    float size = tex->width * k;
    SDL_FRect dst{c.x - size * 0.5f, c.y - size * 0.5f, size, size};
    if (exact) {
        dst.x = Snap(dst.x);
        dst.y = Snap(dst.y);
    }
    Copy(tex->texture, nullptr, dst, 0.0f, nullptr, SDL_FLIP_NONE, color, blend_);
    ++drawCalls_;
}

void DrawContext::FillCircleOutlined(Vector2 center, float radius, Color fill, float outlineWidth,
                                     Color outline) {
    if (outlineWidth <= 0.0f) {
        FillCircle(center, radius, fill);
        return;
    }
    auto& device = RenderDevice::Get();
    Placed p = Place(center, {radius, radius}, 0.0f);
    // The two half sides add up to the diameter, averaged over both axes if the matrix stretches
    // them differently.
    float d = (p.u.Length() + p.v.Length()) * density_;
    // Sizes that do not fit a texture unscaled, and devices that are not software, go on to the
    // separate fill and ring below.
    if (snap_ && device.ready() && d >= 1.0f && d <= ShapeTextureCache::kMaxSide) {
        // One texture with both colours: a single blend per pixel.
        Color32 f = Color32::From(Tinted(fill)), o = Color32::From(Tinted(outline));
        if (f.a == 0 && o.a == 0) return;
        int q = int(std::lround(d));
        float t = outlineWidth * matrix_.UniformScale() * density_;
        ShapeKey key{ShapeKind::OutlinedDisc, q, 0, std::max(1, int(std::lround(std::min(t, q * 0.5f) * 4)))};
        key.color = uint32_t(f.r) << 24 | uint32_t(f.g) << 16 | uint32_t(f.b) << 8 | f.a;
        key.color2 = uint32_t(o.r) << 24 | uint32_t(o.g) << 16 | uint32_t(o.b) << 8 | o.a;
        const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
        if (!tex) return;
        float size = tex->width / density_;
        SDL_FRect dst{Snap(p.c.x - size * 0.5f), Snap(p.c.y - size * 0.5f), size, size};
        Copy(tex->texture, nullptr, dst, 0.0f, nullptr, SDL_FLIP_NONE, Color::White(), blend_);
        ++drawCalls_;
        return;
    }
    // The fill reaches under the middle of the rim so no background shows between them.
    FillCircle(center, std::max(radius - outlineWidth * 0.5f, 0.0f), fill);
    DrawCircle(center, radius, outlineWidth, outline);
}

void DrawContext::FillStar(Vector2 center, float outerRadius, Color color, float rotation, int points,
                           float innerRatio) {
    auto& device = RenderDevice::Get();
    color = Tinted(color);
    if (!device.ready() || color.a <= 0.0f) return;
    Placed p = Place(center, {outerRadius, outerRadius}, rotation);
    float d = 2.0f * p.u.Length() * density_;
    if (d < 0.5f) return;
    int q = std::clamp(int(std::lround(d)), 1, ShapeTextureCache::kMaxSide);
    // The inner ratio is kept in thousandths, so 0.45 becomes 450 and nearly equal ratios share a
    // texture. The number of tips is held within 2 to 32.
    ShapeKey key{ShapeKind::Star, q, std::clamp(points, 2, 32),
                 int(std::lround(Mathf::Clamp01(innerRatio) * 1000)), 120};
    color = Bake(key, color);
    const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
    if (!tex) return;
    float k = d / q / density_;
    float size = tex->width * k;
    // The texture's first tip points up; the star's up is local +y (world) or -y (screen).
    float angle = AngleOf(-p.v.Normalized()) - 90.0f;
    SDL_FRect dst{p.c.x - size * 0.5f, p.c.y - size * 0.5f, size, size};
    // An angle alone cannot express a mirror image, so a mirroring matrix also flips the texture.
    Copy(tex->texture, nullptr, dst, angle, nullptr, p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, color,
         blend_);
    ++drawCalls_;
}

// ---- rounded rectangles

void DrawContext::RoundedRectTarget(Vector2 c, float w, float h, float angle, float radius, float thickness,
                                    Color color) {
    auto& device = RenderDevice::Get();
    if (!device.ready() || color.a <= 0.0f) return;
    float W = w * density_, H = h * density_;
    if (W < 0.5f || H < 0.5f) return;
    // A radius of more than half the shorter side would make the corners overlap; at exactly half,
    // the short ends are semicircles.
    float R = std::clamp(radius * density_, 0.0f, std::min(W, H) * 0.5f);
    float T = thickness * density_;
    bool ring = thickness > 0.0f;
    if (ring && T >= std::min(W, H) * 0.5f) ring = false;  // the rim covers it all

    // An upright rectangle is put together from corners and stretched sides. Its texture depends
    // on the radius, the rim and, on a software device, the colour, but not on the size, so a
    // panel that grows keeps using the same one.
    int quarter = 0;
    if (NearQuarterTurn(angle, quarter)) {
        // After an odd quarter turn the width runs down the target; swapping the sides replaces
        // the rotation.
        if (quarter % 2 == 1) std::swap(w, h);
        // The edges are rounded and not the size, so neighbours that share an edge also share it
        // after rounding. At density 1, a box ending at 10.4 and one starting there both use 10.
        float x0 = PixelSnap(c.x - w * 0.5f), x1 = PixelSnap(c.x + w * 0.5f);
        float y0 = PixelSnap(c.y - h * 0.5f), y1 = PixelSnap(c.y + h * 0.5f);
        float wp = (x1 - x0) * density_, hp = (y1 - y0) * density_;
        int maxR = int(std::floor(std::min(wp, hp) * 0.5f));
        int rq = std::min(int(std::lround(R)), maxR);
        int tq = ring ? std::max(1, int(std::lround(T * 4))) : 0;
        // The side pieces are only rq deep, so the corner must be at least as large as the rim: a
        // rim of 2.5 pixels gives tq = 10 and asks for rq of 3 or more, as far as maxR allows.
        if (ring) rq = std::min(std::max(rq, int(std::ceil(tq * 0.25f))), maxR);
        // Square corners need no texture. A ring comes here only when maxR is 0, in a box less
        // than two pixels across.
        if (rq < 1) {
            float t = ring ? tq * 0.25f / density_ : 0.0f;
            if (!ring) {
                FillRectTarget(x0, y0, x1, y1, color);
            } else {
                FillRectTarget(x0, y0, x1, y0 + t, color);
                FillRectTarget(x0, y1 - t, x1, y1, color);
                // The left and right strips run between the top and bottom ones, so a see-through
                // colour is not blended twice at the corners.
                FillRectTarget(x0, y0 + t, x0 + t, y1 - t, color);
                FillRectTarget(x1 - t, y0 + t, x1, y1 - t, color);
            }
            return;
        }
        ShapeKey key =
            ring ? ShapeKey{ShapeKind::RoundBoxRing, rq, 0, tq} : ShapeKey{ShapeKind::RoundBox, rq};
        Color tint = Bake(key, color);
        const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
        if (!tex) return;
        int s = tex->width, m = rq + 1;  // texels [rq, rq + 4) are flat; stretch the middle two
        // rq texels cover exactly rq pixels, so the corners are copied without scaling and only
        // the sides are stretched.
        float k = float(rq) / density_;
        float mw = std::max(x1 - x0 - 2 * k, 0.0f), mh = std::max(y1 - y0 - 2 * k, 0.0f);
        struct Piece {
            SDL_Rect src;
            SDL_FRect dst;
        };
        // Four corners, then the top, bottom, left and right sides. A side shrinks to nothing when
        // the corners take up the whole length, and is skipped below.
        Piece pieces[] = {
            {{0, 0, rq, rq}, {x0, y0, k, k}},          {{s - rq, 0, rq, rq}, {x1 - k, y0, k, k}},
            {{0, s - rq, rq, rq}, {x0, y1 - k, k, k}}, {{s - rq, s - rq, rq, rq}, {x1 - k, y1 - k, k, k}},
            {{m, 0, 2, rq}, {x0 + k, y0, mw, k}},      {{m, s - rq, 2, rq}, {x0 + k, y1 - k, mw, k}},
            {{0, m, rq, 2}, {x0, y0 + k, k, mh}},      {{s - rq, m, rq, 2}, {x1 - k, y0 + k, k, mh}},
        };
        for (auto& piece : pieces) {
            if (piece.dst.w <= 0.0f || piece.dst.h <= 0.0f) continue;
            Copy(tex->texture, &piece.src, piece.dst, 0.0f, nullptr, SDL_FLIP_NONE, tint, blend_);
            ++drawCalls_;
        }
        // The centre is one flat colour, so it is a plain rectangle. It takes the original colour,
        // because tint is white once Bake has put the colour into the texture.
        if (!ring && mw > 0.0f && mh > 0.0f) FillRectTarget(x0 + k, y0 + k, x1 - k, y1 - k, color);
        return;
    }

    // Turned: one texture of the whole rectangle.
    float fit = std::min(1.0f, ShapeTextureCache::kMaxSide / std::max(W, H));
    int wq = std::max(1, int(std::lround(W * fit))), hq = std::max(1, int(std::lround(H * fit)));
    int rq = int(std::lround(R * fit));
    // This key holds the whole size, unlike the one for upright rectangles, so a turned rectangle
    // that changes size needs a new texture for each size in pixels.
    ShapeKey key =
        ring ? ShapeKey{ShapeKind::RoundRectRing, wq, hq, rq, std::max(1, int(std::lround(T * fit * 4)))}
             : ShapeKey{ShapeKind::RoundRect, wq, hq, rq};
    color = Bake(key, color);
    const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
    if (!tex) return;
    float kx = W / wq / density_, ky = H / hq / density_;
    float dw = tex->width * kx, dh = tex->height * ky;
    SDL_FRect dst{c.x - dw * 0.5f, c.y - dh * 0.5f, dw, dh};
    Copy(tex->texture, nullptr, dst, angle, nullptr, SDL_FLIP_NONE, color, blend_);
    ++drawCalls_;
}

void DrawContext::FillRoundedRect(Vector2 center, Vector2 size, float cornerRadius, Color color,
                                  float rotation) {
    Placed p = Place(center, size * 0.5f, rotation);
    float scale = matrix_.UniformScale();
    // A thickness of 0 is how RoundedRectTarget is asked for a filled shape.
    RoundedRectTarget(p.c, 2.0f * p.u.Length(), 2.0f * p.v.Length(), p.angle, cornerRadius * scale, 0.0f,
                      Tinted(color));
}

void DrawContext::DrawRoundedRect(Vector2 center, Vector2 size, float cornerRadius, float thickness,
                                  Color color, float rotation) {
    // Must stop here, because RoundedRectTarget would take a thickness of 0 as a request to fill.
    if (thickness <= 0.0f) return;
    Placed p = Place(center, size * 0.5f, rotation);
    float scale = matrix_.UniformScale();
    RoundedRectTarget(p.c, 2.0f * p.u.Length(), 2.0f * p.v.Length(), p.angle, cornerRadius * scale,
                      thickness * scale, Tinted(color));
}

void DrawContext::FillRoundedRectOutlined(Vector2 center, Vector2 size, float cornerRadius, Color fill,
                                          float outlineWidth, Color outline, float rotation) {
    if (outlineWidth <= 0.0f) {
        FillRoundedRect(center, size, cornerRadius, fill, rotation);
        return;
    }
    // The fill ends under the middle of the rim, and its radius shrinks by the same amount to keep
    // the curves parallel. A 100 by 40 box with radius 10 and a rim of 4 gets a 96 by 36 fill with
    // radius 8.
    float inset = outlineWidth * 0.5f;
    Vector2 inner{std::max(size.x - 2 * inset, 0.0f), std::max(size.y - 2 * inset, 0.0f)};
    FillRoundedRect(center, inner, std::max(cornerRadius - inset, 0.0f), fill, rotation);
    DrawRoundedRect(center, size, cornerRadius, outlineWidth, outline, rotation);
}

// ---- straight shapes

void DrawContext::FillRectTarget(float x0, float y0, float x1, float y1, Color color) {
    if (!Sdl() || x1 <= x0 || y1 <= y0) return;
    SDL_Color c = ToSdl(color);
    SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    ++drawCalls_;
    SDL_BlendMode mode = ToSdl(blend_);
    // An opaque fill shows the same without blending: SDL then fills whole rows. A see-through one on the
    // software screen is blended by the engine.
    if (mode == SDL_BLENDMODE_BLEND && c.a == 255) mode = SDL_BLENDMODE_NONE;
    // True means the rectangle has been drawn, so SDL must not draw it a second time.
    if (mode == SDL_BLENDMODE_BLEND && SoftwareBlit::Fill(rect, c)) return;
    SDL_SetRenderDrawBlendMode(Sdl(), mode);
    SDL_SetRenderDrawColor(Sdl(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(Sdl(), &rect);
}

void DrawContext::FillRect(Vector2 center, Vector2 size, Color color, float rotation) {
    color = Tinted(color);
    if (!Sdl() || color.a <= 0.0f) return;
    Placed p = Place(center, size * 0.5f, rotation);
    int quarter = 0;
    // Near a quarter turn the shape is still an upright rectangle, which SDL fills directly; other
    // angles go through the polygon path with smooth edges.
    if (NearQuarterTurn(p.angle, quarter)) {
        float w = 2.0f * p.u.Length(), h = 2.0f * p.v.Length();
        if (quarter % 2 == 1) std::swap(w, h);
        FillRectTarget(Snap(p.c.x - w * 0.5f), Snap(p.c.y - h * 0.5f), Snap(p.c.x + w * 0.5f),
                       Snap(p.c.y + h * 0.5f), color);
        return;
    }
    Vector2 h = size * 0.5f;
    Vector2 corners[] = {
        center + Vector2{-h.x, -h.y}.Rotated(rotation), center + Vector2{h.x, -h.y}.Rotated(rotation),
        center + Vector2{h.x, h.y}.Rotated(rotation), center + Vector2{-h.x, h.y}.Rotated(rotation)};
    float keep = alpha_;  // the colour is tinted already
    // FillPolygon tints by alpha_ as well: at 0.5 the colour would end up with a quarter of its
    // alpha.
    alpha_ = 1.0f;
    FillPolygon(corners, color, true);
    alpha_ = keep;
}

void DrawContext::FillRectGradient(Vector2 center, Vector2 size, Color top, Color bottom) {
    if (!Sdl()) return;
    Vector2 h = size * 0.5f;
    // Makes the first colour the visual top in both kinds of space, whichever way y runs.
    float up = yUp() ? 1.0f : -1.0f;
    Vector2 tl = matrix_.Apply(center + Vector2{-h.x, up * h.y}),
            tr = matrix_.Apply(center + Vector2{h.x, up * h.y});
    Vector2 bl = matrix_.Apply(center + Vector2{-h.x, -up * h.y}),
            br = matrix_.Apply(center + Vector2{h.x, -up * h.y});
    SDL_Color ct = ToSdl(Tinted(top)), cb = ToSdl(Tinted(bottom));
    // Both corners of an edge share a colour, so SDL's blend between vertices changes only from
    // top to bottom.
    SDL_Vertex v[4] = {{{tl.x, tl.y}, ct, {0, 0}},
                       {{tr.x, tr.y}, ct, {0, 0}},
                       {{br.x, br.y}, cb, {0, 0}},
                       {{bl.x, bl.y}, cb, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(Sdl(), ToSdl(blend_));
    SDL_RenderGeometry(Sdl(), nullptr, v, 4, indices, 6);
    ++drawCalls_;
}

void DrawContext::FillConvexTarget(std::span<const Vector2> pts, Color color, bool smooth) {
    size_t n = pts.size();
    if (!Sdl() || n < 3 || color.a <= 0.0f) return;
    float area = 0.0f;
    // Sums to twice the signed area. The sign gives the winding, needed below to tell outside from
    // inside, and a value near zero means the points lie on a line and there is nothing to fill.
    for (size_t i = 0; i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
    if (std::fabs(area) < 1e-6f) return;
    SDL_Color solid = ToSdl(color), faded = solid;
    faded.a = 0;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(n * 2);
    // Room for the smooth case: fewer than 3n indices for the fan and 6n for the rim.
    indices.reserve(n * 9);
    if (!smooth) {
        for (Vector2 p : pts) verts.push_back({{p.x, p.y}, solid, {0, 0}});
        for (int i = 1; i + 1 < int(n); ++i) indices.insert(indices.end(), {0, i, i + 1});
    } else {
        // A rim one pixel wide across the edge fades to nothing: anti-aliasing from vertex colours.
        float sign = area > 0.0f ? 1.0f : -1.0f, h = 0.5f / density_;
        std::vector<Vector2> normals(n);
        for (size_t i = 0; i < n; ++i) {
            Vector2 e = pts[(i + 1) % n] - pts[i];
            // Points outwards for either winding. In the square (0,0), (1,0), (1,1), (0,1) the
            // area is positive, and the first edge (1,0) gets (0,-1), away from the inside.
            normals[i] = Vector2{e.y * sign, -e.x * sign}.Normalized();
        }
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = normals[(i + n - 1) % n], b = normals[i], m = (a + b).Normalized();
            // Moving a corner by h / cosHalf keeps the rim equally wide along both edges: at a
            // right angle that is about 1.41 h. The lower bound stops a sharp tip from shooting
            // out further than 4 h.
            float cosHalf = std::max(Vector2::Dot(m, b), 0.25f);
            Vector2 off = m * (h / cosHalf);
            Vector2 in = pts[i] - off, out = pts[i] + off;
            verts.push_back({{in.x, in.y}, solid, {0, 0}});
            verts.push_back({{out.x, out.y}, faded, {0, 0}});
        }
        // Even vertices are the inner points and form the solid fan; each odd one is the faded
        // outer partner of the vertex before it.
        for (int i = 1; i + 1 < int(n); ++i) indices.insert(indices.end(), {0, 2 * i, 2 * i + 2});
        for (int i = 0; i < int(n); ++i) {
            int j = (i + 1) % int(n);
            indices.insert(indices.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
        }
    }
    SDL_SetRenderDrawBlendMode(Sdl(), ToSdl(blend_));
    SDL_RenderGeometry(Sdl(), nullptr, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
    ++drawCalls_;
}

void DrawContext::FillPolygon(std::span<const Vector2> points, Color color, bool smoothEdges) {
    color = Tinted(color);
    if (points.size() < 3) return;
    std::vector<Vector2> placed;
    placed.reserve(points.size());
    for (Vector2 p : points) placed.push_back(matrix_.Apply(p));
    // False means the shape could not be made as a texture, and the triangles below draw it
    // instead.
    if (snap_ && smoothEdges && FillPolygonTexture(placed, color)) return;
    FillConvexTarget(placed, color, smoothEdges);
}

// The software renderer puts triangle corners on whole pixels, so smooth polygons come from a coverage
// texture instead: made for the shape turned upright, and turned back when drawn.
bool DrawContext::FillPolygonTexture(std::span<const Vector2> points, Color color) {
    auto& device = RenderDevice::Get();
    // True tells FillPolygon that it is finished: with no device or no visible colour, the
    // triangles would have nothing to show either.
    if (!device.ready() || color.a <= 0.0f) return true;
    // Taken from the matrix and not from the points, so a model that only turns gives the same
    // upright points, up to rounding, and can go on using its texture.
    float angle = AngleOf(matrix_.ApplyVector({1.0f, 0.0f}));
    int quarter = 0;
    if (NearQuarterTurn(angle, quarter) && quarter == 0) angle = 0.0f;
    std::vector<Vector2> upright;
    upright.reserve(points.size());
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 p : points) {
        Vector2 q = (p * density_).Rotated(-angle);
        upright.push_back(q);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // Larger shapes are left to the triangle path, which bounds the size of a polygon's texture.
    if (hi.x - lo.x > 512.0f || hi.y - lo.y > 512.0f) return false;
    // One texel of margin; the texture does not depend on where the shape is, only on its form.
    for (Vector2& q : upright) q = q - lo + Vector2{1.0f, 1.0f};
    // The 2 is the margin of one texel on each side: a shape 10.3 pixels wide gets ceil(10.3) + 2
    // = 13.
    int w = int(std::ceil(hi.x - lo.x)) + 2, h = int(std::ceil(hi.y - lo.y)) + 2;
    Color32 c = Color32::From(color);
    uint32_t packed = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    const ShapeTexture* tex =
        device.shapes().GetPolygon(device.renderer(), upright, w, h, packed, device.frame());
    if (!tex) return false;
    // The middle of the texture, first in upright pixels with the margin taken off lo, then turned
    // forward again and divided by the density to reach target units.
    Vector2 centre = (lo - Vector2{1.0f, 1.0f} + Vector2{w * 0.5f, h * 0.5f}).Rotated(angle) / density_;
    float dw = w / density_, dh = h / density_;
    SDL_FRect dst{Snap(centre.x - dw * 0.5f), Snap(centre.y - dh * 0.5f), dw, dh};
    Copy(tex->texture, nullptr, dst, angle, nullptr, SDL_FLIP_NONE, Color::White(), blend_);
    ++drawCalls_;
    return true;
}

void DrawContext::FillCircleFlat(Vector2 center, float radius, Color color, int segments) {
    segments = std::clamp(segments, 3, 256);
    std::vector<Vector2> points;
    points.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * i / segments;
        points.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    // Without smoothing this skips the texture path even on a software device and becomes a single
    // fan of triangles.
    FillPolygon(points, color, false);
}

void DrawContext::LineTarget(Vector2 a, Vector2 b, float thickness, Color color) {
    if (!Sdl() || color.a <= 0.0f) return;
    Vector2 d = b - a;
    float length = d.Length();
    // Too short to have a direction, and the division by length below would fail. DrawLine can
    // still show a dot here through its round caps.
    if (length < 1e-4f) return;
    float px = 1.0f / density_;
    if (thickness < px) {  // thinner than a pixel: a pixel-wide line, fainter
        // A line a quarter of a pixel thick is drawn one pixel wide with a quarter of its alpha,
        // so it fades smoothly as it gets thinner.
        color.a *= std::max(thickness, 0.0f) / px;
        thickness = px;
    }
    if (snap_) {
        // Software: a band with soft edges, stretched along the line and turned (triangles would not be
        // smooth).
        auto& device = RenderDevice::Get();
        // Only the thickness, in quarter pixels, shapes this texture; the length comes from
        // stretching, so lines of all lengths share it.
        ShapeKey key{ShapeKind::LineProfile, 0, 0,
                     std::min(int(std::lround(thickness * density_ * 4)), ShapeTextureCache::kMaxSide * 4)};
        Color tint = Bake(key, color);
        const ShapeTexture* tex = device.shapes().Get(device.renderer(), key, device.frame());
        if (!tex) return;
        float h = tex->height / density_;
        Vector2 m = (a + b) * 0.5f;
        float angle = AngleOf(d);
        SDL_FRect dst{m.x - length * 0.5f, m.y - h * 0.5f, length, h};
        int quarter = 0;
        // Half a turn looks the same as none on a symmetric band, so both are drawn unrotated,
        // where whole-pixel edges keep them sharp.
        if (NearQuarterTurn(angle, quarter) && quarter % 2 == 0) {
            angle = 0.0f;
            dst.x = Snap(dst.x);
            dst.y = Snap(dst.y);
            dst.w = Snap(dst.w);
        }
        // Takes two columns from inside the texture at full height; stretched along the line, they
        // leave its ends cut straight.
        SDL_Rect src{1, 0, 2, tex->height};
        Copy(tex->texture, &src, dst, angle, nullptr, SDL_FLIP_NONE, tint, blend_);
        ++drawCalls_;
        return;
    }
    // Solid core, then a pixel of fade on each side centred on the edge.
    float core = std::max(thickness * 0.5f - 0.5f * px, 0.0f), edge = core + px;
    Vector2 n = Vector2{-d.y, d.x} / length;
    SDL_Color solid = ToSdl(color), faded = solid;
    faded.a = 0;
    SDL_Vertex verts[8];
    const float offsets[4] = {-edge, -core, core, edge};
    for (int end = 0; end < 2; ++end)
        for (int k = 0; k < 4; ++k) {
            Vector2 p = (end == 0 ? a : b) + n * offsets[k];
            verts[end * 4 + k] = {{p.x, p.y}, (k == 0 || k == 3) ? faded : solid, {0, 0}};
        }
    int indices[18];
    int count = 0;
    // Three strips lie between neighbouring offsets: fade, core, fade. Vertex k + 4 is the same
    // offset at the other end, and two triangles per strip make 18 indices.
    for (int k = 0; k < 3; ++k)
        for (int v : {k, k + 1, k + 5, k, k + 5, k + 4}) indices[count++] = v;
    SDL_SetRenderDrawBlendMode(Sdl(), ToSdl(blend_));
    SDL_RenderGeometry(Sdl(), nullptr, verts, 8, indices, count);
    ++drawCalls_;
}

void DrawContext::DrawLine(Vector2 from, Vector2 to, float thickness, Color color, bool roundCaps) {
    color = Tinted(color);
    float t = thickness * matrix_.UniformScale();
    Vector2 a = matrix_.Apply(from), b = matrix_.Apply(to);
    LineTarget(a, b, t, color);
    // Up to two pixels thick, a rounded end could hardly be seen, so the two extra discs are
    // saved.
    if (roundCaps && t * density_ > 2.0f) {
        FillEllipseTarget(a, t * 0.5f, t * 0.5f, 0.0f, color);
        FillEllipseTarget(b, t * 0.5f, t * 0.5f, 0.0f, color);
    }
}

void DrawContext::DrawPolyline(std::span<const Vector2> points, float thickness, Color color, bool closed) {
    if (points.size() < 2) return;
    color = Tinted(color);
    float t = thickness * matrix_.UniformScale();
    size_t n = points.size(), segments = closed ? n : n - 1;
    // The index wraps round, so the last segment of a closed line returns to the first point.
    for (size_t i = 0; i < segments; ++i)
        LineTarget(matrix_.Apply(points[i]), matrix_.Apply(points[(i + 1) % n]), t, color);
    // Segments end square and leave a wedge open on the outside of a bend; a disc as wide as the
    // line fills it. With four points, an open line has joints at 1 and 2 only, a closed one at
    // all four.
    if (t * density_ > 2.0f)
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            Vector2 p = matrix_.Apply(points[i]);
            FillEllipseTarget(p, t * 0.5f, t * 0.5f, 0.0f, color);
        }
}

}  // namespace Ombrix::Engine
