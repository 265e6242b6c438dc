/*
 * Draws a row of round-ended dashes pixel by pixel and puts the result on one sprite under the
 * given parent. The texture carries white with varying alpha, so the red-pink tint comes from the
 * sprite's colour. Texture and sprite are given the same width and height, which keeps the dashes
 * in proportion.
 */
#include "presentation/boardart/WarningLineArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "presentation/boardart/BoardSortingLayers.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Color32;
using Ombrix::Engine::Image;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::SpriteRenderer;
using Ombrix::Engine::Texture;

namespace {
// On the container's back panel, over the aim line: fruits pass in front of it, faces included.
constexpr int kLineOrder = 6;
constexpr float kHeight = 0.4f;      // units, halo included
constexpr float kThickness = 0.14f;  // of a dash
constexpr float kDash = 0.46f;       // length of a dash, caps included
constexpr float kGap = 0.24f;
constexpr float kPixelsPerUnit = 64.0f;
}  // namespace

Texture WarningLineArt::DashTexture(float width, float height, float ppu) {
    const int w = std::max(1, int(std::lround(width * ppu))), h = std::max(1, int(std::lround(height * ppu)));
    Image image(w, h);
    const float r = kThickness * 0.5f * ppu, cy = h * 0.5f;
    const float period = (kDash + kGap) * ppu, dash = kDash * ppu;
    // Dashes centred on the line: a whole number of them, evenly spread.
    const int count = std::max(1, int((width * ppu + kGap * ppu) / period));
    // The last dash has no gap after it, so one gap is added before the division and taken off
    // again here. At width 5 and 64 pixels per unit the period is 44.8, the count int(335.36 /
    // 44.8) = 7 and the left margin 10.88 pixels.
    const float start = (w - (count * period - kGap * ppu)) * 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The clamp ties pixels in the margins to the first or last dash.
            float k = std::clamp(std::floor((px - start) / period), 0.0f, float(count - 1));
            // These are the centres of the two caps; measuring distance to the segment between
            // them rounds the ends.
            float x0 = start + k * period + r, x1 = start + k * period + dash - r;
            float dx = px < x0 ? x0 - px : (px > x1 ? px - x1 : 0.0f);
            float d = std::sqrt(dx * dx + (py - cy) * (py - cy));
            // Alpha ramps over one pixel across the edge, which smooths it.
            float core = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            // Falls from 1 at the dash's edge to 0 at the image's top and bottom, so the glow is
            // not cut off there.
            float halo = std::clamp(1.0f - (d - r) / (cy - r), 0.0f, 1.0f);
            float a = std::max(core, 0.3f * halo * halo);
            if (a > 0.0f) image.SetPixel(x, y, Color32{255, 255, 255, uint8_t(std::lround(a * 255.0f))});
        }
    }
    return Texture::FromImage(image);
}

SpriteRenderer* WarningLineArt::Build(Ombrix::Engine::Transform* parent, float width) {
    SceneObject* line = SceneObject::Create("WarningLine", parent);
    auto* sprite = line->AddComponent<SpriteRenderer>();
    sprite->sortingLayer = BoardSortingLayers::kBoard;
    sprite->orderInLayer = kLineOrder;
    sprite->texture = DashTexture(width, kHeight, kPixelsPerUnit);
    sprite->size = {width, kHeight};
    sprite->color = Color::FromHex(kColor);
    line->SetActive(false);
    return sprite;
}
