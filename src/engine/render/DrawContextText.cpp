/*
 * Draws and measures text blocks through the device's text store, which supplies textures made at
 * the pixel size the text will have on the target. DrawText asks for an entry, works out the
 * block's offset from the anchor, then blits shadow, outline and fill in that order so the fill
 * ends on top. MeasureText repeats the same size and wrap rounding so that its result matches what
 * is drawn.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/backend/DrawDetail.h"
#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

using namespace DrawDetail;

// ---- text

void DrawContext::DrawText(const TextStyle& style, std::string_view text, Vector2 anchor) {
    auto& device = RenderDevice::Get();
    Color color = Tinted(style.color);
    // A fully transparent text colour also drops the shadow and the outline.
    if (!device.ready() || text.empty() || color.a <= 0.0f) return;
    float scale = matrix_.UniformScale();
    float sizeT = style.size * scale;
    int px = int(std::lround(sizeT * density_));
    if (px < 2) return;
    // Zero stands for no wrapping, so a tiny positive width is held at 1 rather than rounding to
    // it.
    int wrapPx =
        style.wrapWidth > 0.0f ? std::max(1, int(std::lround(style.wrapWidth * scale * density_))) : 0;
    int outlinePx =
        style.outlineWidth > 0.0f ? std::max(1, int(std::lround(style.outlineWidth * scale * density_))) : 0;
    const TextTexture* entry =
        device.text().Get(style.font, px, outlinePx, wrapPx, int(style.align), text, device.frame());
    if (!entry) return;

    // px is rounded, so k makes up the difference: a sizeT of 10.3 at density 1 gives px 10 and k
    // 1.03. With snapping on, k maps one texel to one pixel instead.
    float k = sizeT / px;  // target units per texel
    if (snap_) k = 1.0f / density_;
    float bw = entry->width * k, bh = entry->height * k;
    float ox = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? -bw * 0.5f : -bw;
    float oy = style.verticalAlign == TextVerticalAlign::Top      ? 0.0f
               : style.verticalAlign == TextVerticalAlign::Middle ? -bh * 0.5f
                                                                  : -bh;
    Placed p = Place(anchor, {1.0f, 1.0f}, 0.0f);
    float angle = p.angle;
    int quarter = 0;
    bool upright = NearQuarterTurn(angle, quarter) && quarter == 0 && !p.mirrored;
    if (upright) angle = 0.0f;
    int flip = p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;

    // Draws a texture whose top-left sits `grow` texels up-left of the block's, moved by `shift` (target
    // units).
    auto blit = [&](SDL_Texture* tex, int texW, int texH, float grow, Vector2 shift, Color tint) {
        Vector2 c = p.c + shift;
        float x = ox - grow * k, y = oy - grow * k;
        SDL_FRect dst{c.x + x, c.y + y, texW * k, texH * k};
        if (upright) {
            dst.x = Snap(dst.x);
            dst.y = Snap(dst.y);
        }
        // The pivot is the anchor seen from the texture's corner, so shadow, outline and fill turn
        // together.
        SDL_FPoint pivot{-x, -y};
        Copy(tex, nullptr, dst, angle, &pivot, flip, tint, blend_);
        ++drawCalls_;
    };
    Color shadow = Tinted(style.shadowColor);
    if (shadow.a > 0.0f) {
        Vector2 shift = matrix_.ApplyVector(style.shadowOffset);
        // The shadow uses the outline's wider shape when there is one, since the fill's would be
        // too thin.
        if (entry->outline)
            blit(entry->outline, entry->outlineWidth, entry->outlineHeight, float(entry->outlinePx), shift,
                 shadow);
        else
            blit(entry->fill, entry->width, entry->height, 0.0f, shift, shadow);
    }
    if (entry->outline)
        blit(entry->outline, entry->outlineWidth, entry->outlineHeight, float(entry->outlinePx), {},
             Tinted(style.outlineColor));
    blit(entry->fill, entry->width, entry->height, 0.0f, {}, color);
}

Vector2 DrawContext::MeasureText(const TextStyle& style, std::string_view text) {
    auto& device = RenderDevice::Get();
    // The floor keeps the division by scale below finite when the matrix shrinks everything to
    // nothing.
    float scale = std::max(matrix_.UniformScale(), 1e-6f);
    float sizeT = style.size * scale;
    int px = int(std::lround(sizeT * density_));
    int wrapPx =
        style.wrapWidth > 0.0f ? std::max(1, int(std::lround(style.wrapWidth * scale * density_))) : 0;
    int w = 0, h = 0;
    if (!device.text().Measure(style.font, px, wrapPx, int(style.align), text, w, h)) return {};
    // Converts texels to the caller's units. With scale 2, size 10, density 1 and no snapping, px
    // is 20 and k is 0.5, so 100 texels measure 50. The outline is not counted.
    float k = (snap_ ? 1.0f / density_ : sizeT / std::max(px, 1)) / scale;
    return {w * k, h * k};
}

}  // namespace Ombrix::Engine
