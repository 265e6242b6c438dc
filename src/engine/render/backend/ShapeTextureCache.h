#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// Kinds of pre-rendered anti-aliased shapes: white, with coverage in alpha, drawn tinted.
enum class ShapeKind : uint8_t {
    Ellipse,        // a = width, b = height (texels); 1 texel of margin around
    Ring,           // a = diameter, c = thickness in quarter texels; 1 texel margin
    RoundBox,       // a = corner radius; (2a + 4) square, no margin: the source of nine-slice boxes
    RoundBoxRing,   // a = corner radius, c = thickness in quarter texels
    RoundRect,      // a, b = size, c = corner radius; 1 texel margin (drawn whole when rotated)
    RoundRectRing,  // a, b = size, c = corner radius, d = thickness in quarter texels
    Star,  // a = diameter, b = points, c = inner radius in thousandths, d = tip rounding in thousandths
    OutlinedDisc,  // a = diameter, c = rim thickness in quarter texels; `color` inside, `color2` the rim
    LineProfile,   // c = thickness in quarter texels; 4 texels wide, flat along x
};

// `color` (0xRRGGBBAA) is baked into the texels: white for textures tinted when drawn, a real colour where
// tinting at draw time is slow (the software renderer blends untinted textures several times faster).
struct ShapeKey {
    ShapeKind kind = ShapeKind::Ellipse;
    int a = 0, b = 0, c = 0, d = 0;
    uint32_t color = 0xFFFFFFFFu;
    uint32_t color2 = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const {
        size_t h = size_t(k.kind);
        for (uint32_t v : {uint32_t(k.a), uint32_t(k.b), uint32_t(k.c), uint32_t(k.d), k.color, k.color2})
            h = h * 1000003u ^ size_t(v);
        return h;
    }
};

struct ShapeTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int64_t lastUsed = 0;
};

// Shape textures by exact texel size, made on first use and dropped when unused while over budget.
class ShapeTextureCache {
public:
    // Largest side a shape texture gets; bigger shapes scale this up.
    static constexpr int kMaxSide = 1024;

    const ShapeTexture* Get(SDL_Renderer* renderer, const ShapeKey& key, int64_t frame);
    // A filled polygon of one colour: `points` in texels from the top-left of a `width` x `height` texture.
    const ShapeTexture* GetPolygon(SDL_Renderer* renderer, const std::vector<Vector2>& points, int width,
                                   int height, uint32_t color, int64_t frame);
    void Trim(int64_t frame);
    void Clear();
    size_t count() const { return entries_.size() + polygons_.size(); }

private:
    std::unordered_map<ShapeKey, ShapeTexture, ShapeKeyHash> entries_;
    std::unordered_map<std::string, ShapeTexture> polygons_;
    int64_t texels_ = 0;
};

}  // namespace Ombrix::Engine
