/*
 * Draws textures as single images, nine-slice boxes and free triangle meshes, under the current
 * matrix, tint and blend mode. DrawImage places its box first, then takes one of two paths: a
 * partial radial fill becomes a triangle fan, and the rest becomes a rectangle, cropped if need
 * be, handed to Copy. DrawImageSliced falls back on DrawImage when its box is not upright. Draws
 * issued here are counted in drawCalls_.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/backend/DrawDetail.h"
#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

using namespace DrawDetail;

// ---- images

namespace {
// Where a ray from the centre of the unit box [-0.5, 0.5]^2 at `degrees` meets its edge.
Vector2 BoxEdge(float degrees) {
    // Dividing by the larger component stretches the direction until it touches a side: 45 degrees
    // gives (0.5, 0.5), 30 degrees about (0.5, 0.29). That divisor is at least about 0.7, so it is
    // not zero.
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {0.5f * c / m, 0.5f * s / m};
}

float PositiveMod(float v, float m) {
    float r = std::fmod(v, m);
    return r < 0.0f ? r + m : r;
}
}  // namespace

void DrawContext::DrawImage(const Texture& texture, Vector2 center, Vector2 size, const ImageStyle& style) {
    auto& device = RenderDevice::Get();
    Color color = Tinted(style.tint);
    if (!device.ready() || !texture.valid() || color.a <= 0.0f) return;
    SDL_Texture* native = device.Native(*texture.resource());
    if (!native) return;
    TexelRect s = style.source;
    if (s.width <= 0 || s.height <= 0) s = {0, 0, texture.width(), texture.height()};
    const ImageFill& fill = style.fill;
    float amount = fill.method == FillMethod::None ? 1.0f : Mathf::Clamp01(fill.amount);
    if (amount <= 0.0f) return;

    Placed p = Place(center, size * 0.5f, style.rotation);
    float w = 2.0f * p.u.Length(), h = 2.0f * p.v.Length();
    if (w < 1e-3f || h < 1e-3f) return;

    if (fill.method == FillMethod::Radial360 && amount < 1.0f) {
        // A fan of textured triangles from the centre along the swept part of the image's box.
        float dir = fill.clockwise ? -1.0f : 1.0f, sweep = amount * 360.0f, a0 = fill.radialStart;
        std::vector<Vector2> rim{BoxEdge(a0)};
        // t is the sweep to the first corner; corners lie at 45 degrees plus multiples of 90.
        // Starting at 90, clockwise, with half shown, t is 45 and then 135, so the rim runs 90,
        // 45, -45, -90. Without the corners the fan would cut across them.
        float t = dir > 0 ? PositiveMod(45.0f - a0, 90.0f) : PositiveMod(a0 - 45.0f, 90.0f);
        // A start on a corner is already in the rim, so the next corner is a quarter turn on.
        if (t < 1e-3f) t += 90.0f;
        for (; t < sweep; t += 90.0f) rim.push_back(BoxEdge(a0 + dir * t));
        rim.push_back(BoxEdge(a0 + dir * sweep));
        float tw = float(texture.width()), th = float(texture.height());
        auto vertex = [&](Vector2 q) {
            Vector2 pos = p.c + p.u * (2.0f * q.x) + p.v * (2.0f * q.y);
            float u = q.x + 0.5f, v = 0.5f - q.y;
            if (style.flipX) u = 1.0f - u;
            if (style.flipY) v = 1.0f - v;
            return SDL_Vertex{
                {pos.x, pos.y}, ToSdl(color), {(s.x + u * s.width) / tw, (s.y + v * s.height) / th}};
        };
        std::vector<SDL_Vertex> verts{vertex({0.0f, 0.0f})};
        std::vector<int> indices;
        for (size_t i = 0; i < rim.size(); ++i) {
            verts.push_back(vertex(rim[i]));
            // Vertex 0 is the centre and rim[i] is vertex i + 1, so this triangle joins rim[i - 1]
            // to rim[i].
            if (i > 0) indices.insert(indices.end(), {0, int(i), int(i + 1)});
        }
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
        SDL_SetTextureBlendMode(native, ToSdl(blend_));
        SDL_RenderGeometry(device.renderer(), native, verts.data(), int(verts.size()), indices.data(),
                           int(indices.size()));
        ++drawCalls_;
        return;
    }

    // Copy gets an angle and flips, so a mirrored placement is passed as a vertical flip; a flipY
    // on top of it cancels out.
    bool flipX = style.flipX, flipY = style.flipY != p.mirrored;
    // The drawn box in its own unturned frame around the centre (x right, y down), cropped by linear fills.
    float lx0 = -w * 0.5f, lx1 = w * 0.5f, ly0 = -h * 0.5f, ly1 = h * 0.5f;
    SDL_Rect src{s.x, s.y, s.width, s.height};
    if (fill.method == FillMethod::Horizontal && amount < 1.0f) {
        // Whole texels are kept, at least one, and the shown width follows that count to avoid
        // stretching: 0.3 of 64 texels keeps 19 and shows 19/64 of w.
        int keep = std::max(1, int(std::lround(s.width * amount)));
        src.x = fill.reverse ? s.x + s.width - keep : s.x;
        src.w = keep;
        float shown = w * keep / s.width;
        // flipX moves the kept texels to the other end of the box, so the left edge stays fixed
        // when both or neither of reverse and flipX are set.
        if (fill.reverse == flipX)
            lx1 = lx0 + shown;
        else
            lx0 = lx1 - shown;
    } else if (fill.method == FillMethod::Vertical && amount < 1.0f) {
        int keep = std::max(1, int(std::lround(s.height * amount)));
        src.y = fill.reverse ? s.y : s.y + s.height - keep;
        src.h = keep;
        float shown = h * keep / s.height;
        if (fill.reverse != flipY)
            ly1 = ly0 + shown;
        else
            ly0 = ly1 - shown;
    }
    SDL_FRect dst{p.c.x + lx0, p.c.y + ly0, lx1 - lx0, ly1 - ly0};
    // The pivot is the centre of the uncropped box, so a partly filled bar turns about the same
    // point as a full one.
    SDL_FPoint pivot{-lx0, -ly0};
    // Far smaller than its texels: draw from a halved copy (linear filtering alone would shimmer).
    const auto& mips = texture.resource()->mips;
    float texelsPerPixel =
        std::min(src.w / std::max(dst.w * density_, 1e-3f), src.h / std::max(dst.h * density_, 1e-3f));
    // The less shrunken axis decides. 256 texels over 50 pixels is 5.12 per pixel, whose log2 is
    // about 2.36, so level 2 if that many copies exist; level 0 keeps the full texture.
    int level = std::min(int(std::floor(std::log2(std::max(texelsPerPixel, 1.0f)))), int(mips.size()));
    if (level > 0) {
        native = mips[level - 1];
        src = {src.x >> level, src.y >> level, std::max(src.w >> level, 1), std::max(src.h >> level, 1)};
    }
    float angle = p.angle;
    int quarter = 0;
    if (snap_ && NearQuarterTurn(angle, quarter) && quarter == 0) {
        angle = 0.0f;
        // A size within half a pixel of the source's becomes exactly that size, one texel per
        // pixel: 63.7 pixels for 64 texels is drawn as 64.
        if (std::fabs(dst.w * density_ - src.w) < 0.5f) dst.w = src.w / density_;
        if (std::fabs(dst.h * density_ - src.h) < 0.5f) dst.h = src.h / density_;
        dst.x = Snap(dst.x);
        dst.y = Snap(dst.y);
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    Copy(native, &src, dst, angle, &pivot, flip, color, blend_);
    ++drawCalls_;
}

void DrawContext::DrawImageSliced(const Texture& texture, Vector2 center, Vector2 size, SliceBorders borders,
                                  float unitsPerTexel, Color tint) {
    auto& device = RenderDevice::Get();
    Color color = Tinted(tint);
    if (!device.ready() || !texture.valid() || color.a <= 0.0f) return;
    Placed p = Place(center, size * 0.5f, 0.0f);
    int quarter = 0;
    if (!NearQuarterTurn(p.angle, quarter) || quarter != 0 || p.mirrored) {
        ImageStyle style;
        // The raw tint is passed because DrawImage applies Tinted itself.
        style.tint = tint;
        DrawImage(texture, center, size, style);
        return;
    }
    SDL_Texture* native = device.Native(*texture.resource());
    if (!native) return;
    float w = 2.0f * p.u.Length(), h = 2.0f * p.v.Length();
    float x0 = PixelSnap(p.c.x - w * 0.5f), x1 = PixelSnap(p.c.x + w * 0.5f);
    float y0 = PixelSnap(p.c.y - h * 0.5f), y1 = PixelSnap(p.c.y + h * 0.5f);
    int tw = texture.width(), th = texture.height();
    // The right border gets at most what the left one leaves, so they cannot overlap: 20 and 20 on
    // a 32 texel texture become 20 and 12.
    int l = std::clamp(borders.left, 0, tw), r = std::clamp(borders.right, 0, tw - l);
    int t = std::clamp(borders.top, 0, th), b = std::clamp(borders.bottom, 0, th - t);
    float k = unitsPerTexel * matrix_.UniformScale();
    float bl = l * k, br = r * k, bt = t * k, bb = b * k;
    // Borders wider than the box shrink together.
    float fx = (bl + br) > (x1 - x0) && bl + br > 0 ? (x1 - x0) / (bl + br) : 1.0f;
    // Both borders keep their ratio: 30 and 30 in a box 40 high give a factor of 2/3, so 20 each.
    float fy = (bt + bb) > (y1 - y0) && bt + bb > 0 ? (y1 - y0) / (bt + bb) : 1.0f;
    bl = PixelSnap(bl * fx);
    br = PixelSnap(br * fx);
    bt = PixelSnap(bt * fy);
    bb = PixelSnap(bb * fy);
    int sx[4] = {0, l, tw - r, tw}, sy[4] = {0, t, th - b, th};
    float dx[4] = {x0, x0 + bl, x1 - br, x1}, dy[4] = {y0, y0 + bt, y1 - bb, y1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
            Copy(native, &src, dst, 0.0f, nullptr, SDL_FLIP_NONE, color, blend_);
            ++drawCalls_;
        }
}

void DrawContext::DrawMesh(const Texture& texture, std::span<const MeshVertex> vertices,
                           std::span<const int> indices) {
    auto& device = RenderDevice::Get();
    if (!device.ready() || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* native = texture.valid() ? device.Native(*texture.resource()) : nullptr;
    std::vector<SDL_Vertex> verts;
    verts.reserve(vertices.size());
    for (const MeshVertex& v : vertices) {
        Vector2 t = matrix_.Apply(v.position);
        verts.push_back({{t.x, t.y}, ToSdl(Tinted(v.color)), {v.uv.x, v.uv.y}});
    }
    // One index out of range rejects the whole mesh before SDL sees it.
    for (int index : indices)
        if (index < 0 || index >= int(verts.size())) return;
    if (native) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
        SDL_SetTextureBlendMode(native, ToSdl(blend_));
    } else {
        // Without a texture the triangles show their plain vertex colours, and blending comes from
        // the renderer's draw mode.
        SDL_SetRenderDrawBlendMode(device.renderer(), ToSdl(blend_));
    }
    // Leftover indices that do not fill a triangle are dropped: 8 become 6.
    SDL_RenderGeometry(device.renderer(), native, verts.data(), int(verts.size()), indices.data(),
                       int(indices.size() / 3 * 3));
    ++drawCalls_;
}

}  // namespace Ombrix::Engine
