/*
 * Keeps a drawn box as a texture in target pixels, so that repeated frames copy the picture
 * instead of running its draw callback. DrawCached builds a key from everything that shapes the
 * pixels, looks for it among the cache's entries and, on a miss, renders the callback into a
 * texture of its own, reads it back and fixes its alpha. Hit or miss, the picture is then copied
 * to the target with the tint, which is left out of the key, so a fade reuses the same picture.
 */
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/Image.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/backend/DrawDetail.h"
#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

using namespace DrawDetail;

namespace {
// Pixels drawn over a transparent picture hold their colour already multiplied by their coverage; drawing the
// picture with ordinary blending wants it plain. True when every pixel is opaque.
bool Unpremultiply(Image& image) {
    bool opaque = true;
    std::vector<uint8_t>& px = image.bytes();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        opaque = false;
        if (a == 0) continue;
        // Divides by alpha, rounded to nearest: a stored 64 at alpha 128 gives (64 * 255 + 64) /
        // 128 = 128. The cap holds channels brighter than their alpha at 255.
        for (size_t k = 0; k < 3; ++k) px[i + k] = uint8_t(std::min(255u, (px[i + k] * 255u + a / 2) / a));
    }
    return opaque;
}

// Made over an opaque colour, the picture is opaque, whatever alpha the renderer's blending left in it.
bool MakeOpaque(Image& image) {
    std::vector<uint8_t>& px = image.bytes();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return true;
}
}  // namespace

void PictureCache::Invalidate() {
    for (Entry& e : entries_) e = Entry{};
}

void DrawContext::DrawCached(PictureCache& cache, Vector2 center, Vector2 size,
                             const std::function<void(DrawContext&)>& draw, Color tint,
                             std::span<const uint32_t> key, Color under) {
    auto& device = RenderDevice::Get();
    Color color = Tinted(tint);
    if (!device.ready() || color.a <= 0.0f) return;
    const Affine2D px = Affine2D::Scale({density_, density_}) * matrix_;
    const int tw = int(std::lround(float(device.targetWidth()) * density_));
    const int th = int(std::lround(float(device.targetHeight()) * density_));
    // The key is compared bit for bit, so even a tiny change of placement makes a new picture.
    std::vector<uint32_t>& wanted = cache.key_;
    wanted.clear();
    for (float v : {px.a, px.b, px.c, px.d, px.tx, px.ty}) wanted.push_back(std::bit_cast<uint32_t>(v));
    wanted.push_back(uint32_t(tw));
    wanted.push_back(uint32_t(th));
    wanted.insert(wanted.end(), key.begin(), key.end());
    for (float v : {under.r, under.g, under.b, under.a}) wanted.push_back(std::bit_cast<uint32_t>(v));

    PictureCache::Entry* entry = nullptr;
    for (PictureCache::Entry& e : cache.entries_)
        if (e.made && e.key == wanted) entry = &e;
    if (!entry) {
        // The entry used longest ago gives way, so two alternating placements can both stay
        // cached.
        entry = cache.entries_[0].lastUsed <= cache.entries_[1].lastUsed ? &cache.entries_[0]
                                                                         : &cache.entries_[1];
        *entry = PictureCache::Entry{};
        // Set before drawing, so a box wholly off the target is remembered too, as an entry
        // without a texture.
        entry->key = wanted;
        entry->made = true;
        ++cache.makes_;
        // The box on the target, with a pixel of soft edge around, cut to the target.
        Vector2 h = size * 0.5f;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vector2 corner :
             {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
            Vector2 p = px.Apply(center + corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // For example, 10.3 to 50.6 across becomes 8 to 53, a picture 45 pixels wide.
        int left = std::max(0, int(std::floor(x0)) - 2), top = std::max(0, int(std::floor(y0)) - 2);
        int right = std::min(tw, int(std::ceil(x1)) + 2), bottom = std::min(th, int(std::ceil(y1)) + 2);
        entry->x = left;
        entry->y = top;
        if (right > left && bottom > top) {
            RenderTexture picture(right - left, bottom - top);
            picture.Clear(under);
            TextureResource* previous = device.SetTarget(picture.texture().resource());
            // Without this check, the callback could draw onto a target other than the picture.
            if (device.target() == picture.texture().resource()) {
                // Shifts the box's top-left pixel to the picture's origin. The new context starts
                // at full alpha, so this context's fade is applied only at the copy.
                DrawContext inner(space_, Affine2D::Translation({-float(left), -float(top)}) * px);
                draw(inner);
            }
            device.SetTarget(previous);
            if (!clips_.empty()) ApplyClip();
            Image image = picture.ReadPixels();
            if (!image.empty()) {
                entry->opaque = under.a >= 1.0f ? MakeOpaque(image) : Unpremultiply(image);
                entry->texture = Texture::FromImage(image);
            }
        }
    }
    entry->lastUsed = ++cache.uses_;
    if (!entry->texture.valid()) return;
    SDL_Texture* native = device.Native(*entry->texture.resource());
    if (!native) return;
    SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
    // Back from pixels to target units: at density 2, pixel 8 lies at 4.
    SDL_FRect dest{float(entry->x) / density_, float(entry->y) / density_,
                   float(entry->texture.width()) / density_, float(entry->texture.height()) / density_};
    // Only an opaque, untinted picture may replace what lies beneath without blending.
    bool solid = entry->opaque && color == Color::White() && blend_ == BlendMode::Alpha;
    if (blend_ == BlendMode::Alpha && SoftwareBlit::Copy(native, nullptr, dest, Argb(color), !solid)) {
        ++drawCalls_;
        return;
    }
    // Set before each copy because the texture keeps these values from its last draw.
    SDL_SetTextureColorMod(native, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(native, Byte(color.a));
    SDL_SetTextureBlendMode(native, solid ? SDL_BLENDMODE_NONE : ToSdl(blend_));
    SDL_RenderCopyF(Sdl(), native, nullptr, &dest);
    ++drawCalls_;
}

}  // namespace Ombrix::Engine
