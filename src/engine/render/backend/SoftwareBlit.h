#pragma once

#include <SDL.h>

#include <cstdint>

// Plain one-to-one image copies onto the software renderer's screen, done here instead of by SDL. SDL's blend
// costs about 3.5 ns a pixel, and 1.1 ns even for a clear one; this copy skips clear runs, copies opaque
// runs and blends only the pixels in between. Engine-internal.
namespace Ombrix::Engine::SoftwareBlit {

// One straight-alpha ARGB8888 picture (or a part of one).
struct Pixels {
    const uint32_t* data = nullptr;
    int pitch = 0;  // in pixels
    int width = 0;
    int height = 0;
};

// ARGB of a tint that leaves pictures as they are.
constexpr uint32_t kNoTint = 0xFFFFFFFFu;

// Draws `source` with its top-left pixel at (x, y) of `target` (ARGB8888 or XRGB8888), inside `clip`.
// `tint` (ARGB) multiplies each pixel first, as SDL's colour and alpha mods do; `blend` false replaces the
// target's pixels (SDL's blend mode NONE, untinted only), true lays the picture over them (BLEND). The
// target's alpha ends opaque.
void Draw(const Pixels& source, SDL_Surface* target, int x, int y, const SDL_Rect& clip, uint32_t tint,
          bool blend);

// What the software renderer would do with SDL_RenderCopyF(texture, source, dest) in tint `tint`, done here
// when that is a copy onto the screen from a streaming ARGB8888 texture, one texel to a pixel or stretched
// along an axis the part does not change along: true when it was done. Commands queued before are carried
// out first, so the order of drawing stays.
bool Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, uint32_t tint, bool blend);
// What SDL_RenderCopyExF(texture, source, dest, angle, centre, flip) would do in tint `tint`, blended over
// the screen, done here (SDL's software renderer turns a fresh copy of the picture on every call): each
// screen pixel takes the picture's texels under it, filtered bilinearly. True when it was done.
bool CopyTurned(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, float angle,
                const SDL_FPoint* centre, int flip, uint32_t tint);
// What SDL_RenderFillRectF(rect) would do in `color` (straight alpha) blended over the screen, done here to
// the same bits (SDL blends a fill one pixel at a time). True when it was done.
bool Fill(const SDL_FRect& rect, SDL_Color color);
// Copies and fills done by the engine since start (for measuring).
int64_t Copies();

}  // namespace Ombrix::Engine::SoftwareBlit
