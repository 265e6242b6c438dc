/*
 * Converts engine colours and blend modes to SDL's, gives small vector helpers, and draws textures
 * through Copy, which tries the software blitter first and falls back to SDL.
 */
#pragma once

#include <SDL.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/backend/RenderDevice.h"
#include "engine/render/backend/SoftwareBlit.h"

// Small helpers shared by the DrawContext sources (engine-internal).
namespace Ombrix::Engine::DrawDetail {
inline uint8_t Byte(float v) {
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}

inline SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

inline uint32_t Argb(Color c) {
    return uint32_t(Byte(c.a)) << 24 | uint32_t(Byte(c.r)) << 16 | uint32_t(Byte(c.g)) << 8 | Byte(c.b);
}

inline SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

inline float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

inline float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}

// Turns within this of a quarter turn draw as unrotated rectangles.
inline bool NearQuarterTurn(float degrees, int& quarter) {
    float turns = degrees / 90.0f;
    float nearest = std::round(turns);
    // C++ remainders keep the sign, so -90 degrees gives -1 % 4 = -1, and adding 4 brings it to
    // quarter 3.
    quarter = ((int(nearest) % 4) + 4) % 4;
    // The difference is in turns and is scaled back to degrees: 90.04 passes, 90.06 does not.
    return std::fabs(turns - nearest) * 90.0f < 0.05f;
}

inline SDL_Renderer* Sdl() {
    return RenderDevice::Get().renderer();
}

inline void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, float angle,
                 const SDL_FPoint* centre, int flip, Color color, BlendMode blend) {
    // Only alpha blending can go through SoftwareBlit. A flip without an angle skips it, and a
    // false result falls through to SDL.
    if (blend == BlendMode::Alpha) {
        if (angle == 0.0f && flip == SDL_FLIP_NONE) {
            if (SoftwareBlit::Copy(texture, source, dest, Argb(color), true)) return;
        } else if (angle != 0.0f &&
                   SoftwareBlit::CopyTurned(texture, source, dest, angle, centre, flip, Argb(color))) {
            return;
        }
    }
    // Colour, alpha and blend mode stay on a texture between calls, so they are set anew before
    // the SDL copy.
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SDL_SetTextureBlendMode(texture, ToSdl(blend));
    if (angle == 0.0f && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(Sdl(), texture, source, &dest);
    else
        SDL_RenderCopyExF(Sdl(), texture, source, &dest, angle, centre, SDL_RendererFlip(flip));
}

}  // namespace Ombrix::Engine::DrawDetail
