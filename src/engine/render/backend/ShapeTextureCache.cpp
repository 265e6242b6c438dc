/*
 * Draws shapes into textures by distance: the signed distance from a texel's centre to the shape's
 * edge, negative inside, becomes a coverage, and coverage becomes alpha. Get and GetPolygon look
 * up a key and on a miss build the texture through MakeTexture, add its texels to a shared count
 * and stamp the entry with the frame. Trim goes by those stamps to drop the longest unused entries
 * once the count passes the budget. The keys do not name the renderer, so Clear must run before
 * another one is used.
 */
#include "engine/render/backend/ShapeTextureCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {

namespace {
// 16 MiB of shape texels: what one screen of the largest board draws, with room for the snapshot's sizes.
constexpr int64_t kTexelBudget = 4 * 1024 * 1024;

float Coverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Signed distance to a rounded box centred at the origin with half extents (hx, hy) and corner radius r.
float RoundBoxDistance(float x, float y, float hx, float hy, float r) {
    // Measures to the box through the corner centres, then takes off r. With hx = hy = 10 and r =
    // 4, the point (9, 10) gives q = (3, 4), length 5, so it lies 1 outside.
    float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Approximate signed distance to an ellipse with semi-axes (a, b).
float EllipseDistance(float x, float y, float a, float b) {
    if (std::fabs(a - b) < 1e-3f) return std::sqrt(x * x + y * y) - a;
    // The implicit function divided by its gradient's length, close to the true distance only near
    // the rim, where the ramp lies. For a = 10, b = 5 at (11, 0) it gives 0.21 / 0.22, about 0.95
    // instead of 1.
    float f = x * x / (a * a) + y * y / (b * b) - 1.0f;
    float gx = 2.0f * x / (a * a), gy = 2.0f * y / (b * b);
    float g = std::sqrt(gx * gx + gy * gy);
    // At the centre the gradient vanishes; the nearest rim point is then the shorter semi-axis
    // away.
    return g > 1e-6f ? f / g : -std::min(a, b);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    // The floor covers a segment of no length: t becomes 0 and the result is the distance to that
    // point.
    float t = std::clamp(Vector2::Dot(ap, ab) / std::max(ab.SqrLength(), 1e-9f), 0.0f, 1.0f);
    return (ap - ab * t).Length();
}

// The nearest edge gives the size and an even-odd crossing count the sign. An empty polygon skips
// the loop and counts as far outside.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& poly) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        best = std::min(best, SegmentDistance(p, poly[j], poly[i]));
        // The first test passes only if the edge's ends lie on different sides of p.y, so the
        // division after it never has a zero divisor.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

struct Rgba {
    float r, g, b, a;
};

Rgba Unpack(uint32_t c) {
    // Reads 0xRRGGBBAA, while ToArgb writes 0xAARRGGBB: 0xFF000080 comes back from the pair as
    // 0x80FF0000.
    return {(c >> 24) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f};
}

uint32_t ToArgb(Rgba c) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Texels of a row that are surely covered (from `in0` to `in1`) and surely not (before `out0`, from `out1`).
struct RowSpans {
    // Ranges are half-open. The default value marks a whole row as uncovered, so a row about which
    // nothing is known needs out1 = w.
    int in0 = 0, in1 = 0, out0 = 0, out1 = 0;
};
using Spans = std::function<RowSpans(int)>;

// For a disc of radius `r` centred at (c, c): rows split by distance from the centre, a texel and a half
// clear of the rim on either side (so that the coverage there is exactly 1 or 0).
Spans DiscSpans(float c, float r, int w) {
    return [=](int y) {
        float dy = y + 0.5f - c;
        auto span = [&](float radius, int& from, int& to) {
            if (radius <= 0.0f || std::fabs(dy) >= radius) {
                from = to = 0;
                return;
            }
            float half = std::sqrt(radius * radius - dy * dy);
            // Texel x has its centre at x + 0.5. For c = 6, r = 5 and row 5, the inner radius 3.5
            // gives half = 3.46, so from = 3 and to = 9: texels 3 to 8 are solid.
            from = std::clamp(int(std::ceil(c - half - 0.5f)), 0, w);
            to = std::clamp(int(std::floor(c + half - 0.5f)) + 1, from, w);
        };
        RowSpans s;
        span(r - 1.5f, s.in0, s.in1);
        span(r + 1.5f, s.out0, s.out1);
        if (s.out1 <= s.out0) s.out0 = s.out1 = w;  // the whole row is outside
        return s;
    };
}

// `coverage` gives, per texel centre, how much of the shape covers it and (for two-colour shapes) how much
// of the inner part; the inner colour lies over the outer one. `spans`, when given, spares the texels it
// knows (one-colour shapes only).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, const ShapeKey& key,
                         const std::function<std::pair<float, float>(float, float)>& coverage,
                         const Spans& spans = {}) {
    // The software renderer's textures are surfaces: the texels go straight into a streaming texture, with
    // no surface in between to clear and copy. Other renderers take them from a surface.
    SDL_RendererInfo info{};
    const bool direct = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (direct) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) return nullptr;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        SDL_LockSurface(surface);
        pixels = surface->pixels;
        pitch = surface->pitch;
    }
    bool twoColour = key.kind == ShapeKind::OutlinedDisc;
    Rgba inner = Unpack(key.color), outer = twoColour ? Unpack(key.color2) : inner;
    // One colour: only the alpha changes from texel to texel.
    const uint32_t rgb = ToArgb({inner.r, inner.g, inner.b, 0.0f});
    // Equals what the formula below gives at full coverage, so texels filled from the spans match
    // computed ones.
    const uint32_t solid = rgb | uint32_t(std::lround(std::clamp(inner.a, 0.0f, 1.0f) * 255.0f)) << 24;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        RowSpans known{0, 0, 0, w};  // nothing known
        if (spans && !twoColour) known = spans(y);
        for (int x = 0; x < w; ++x) {
            if (x < known.out0 || x >= known.out1) {
                // Clear texels are written as well, since a locked streaming texture does not
                // promise any starting contents.
                row[x] = rgb;
                continue;
            }
            if (x >= known.in0 && x < known.in1) {
                row[x] = solid;
                continue;
            }
            auto [all, in] = coverage(x + 0.5f, y + 0.5f);
            all = std::clamp(all, 0.0f, 1.0f);
            if (!twoColour) {
                row[x] = rgb | uint32_t(std::lround(std::clamp(inner.a * all, 0.0f, 1.0f) * 255.0f)) << 24;
                continue;
            }
            // Inner over outer, then divided by the total alpha because SDL's blend mode takes
            // colours not multiplied by it. With both colours opaque, full outer and half inner
            // coverage give a1 = 1, a2 = 0.5, a = 1: an even mix.
            float a1 = outer.a * all, a2 = inner.a * std::clamp(in, 0.0f, 1.0f);
            float a = a2 + a1 * (1.0f - a2);
            if (a <= 0.0f) {
                row[x] = 0;
                continue;
            }
            auto mix = [&](float i, float o) { return (i * a2 + o * a1 * (1.0f - a2)) / a; };
            row[x] = ToArgb({mix(inner.r, outer.r), mix(inner.g, outer.g), mix(inner.b, outer.b), a});
        }
    }
    if (direct) {
        SDL_UnlockTexture(texture);
    } else {
        SDL_UnlockSurface(surface);
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        // The texture has its own copy of the texels, so the surface goes whether or not the
        // texture was made.
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

std::vector<Vector2> StarPolygon(float outer, float inner, int points, Vector2 centre) {
    std::vector<Vector2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // Five points give ten corners 36 degrees apart, even ones on the outer radius and odd
        // ones on the inner.
        float angle = (-90.0f + 180.0f * i / points) * kDeg2Rad;  // first tip straight up (texture y down)
        float r = (i % 2 == 0) ? outer : inner;
        poly.push_back({centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r});
    }
    return poly;
}

ShapeTexture Generate(SDL_Renderer* renderer, const ShapeKey& k) {
    int w = 0, h = 0;
    std::function<float(float, float)> alpha;
    std::function<std::pair<float, float>(float, float)> coverage;
    Spans spans;
    switch (k.kind) {
        case ShapeKind::Ellipse: {
            // The 2 extra texels leave a margin of one on each side, so the ramp reaches 0 inside
            // the texture. A width of 10 gives 12, and the outermost centres lie at least 0.5
            // outside the rim.
            w = k.a + 2;
            h = k.b + 2;
            float a = k.a * 0.5f, b = k.b * 0.5f, cx = w * 0.5f, cy = h * 0.5f;
            alpha = [=](float x, float y) { return Coverage(EllipseDistance(x - cx, y - cy, a, b)); };
            // Row spans hold for circles only; other ellipses compute every texel.
            if (k.a == k.b) spans = DiscSpans(cx, a, w);
            break;
        }
        case ShapeKind::Ring: {
            w = h = k.a + 2;
            // Thickness comes in quarter texels: c = 6 is 1.5 texels.
            float r = k.a * 0.5f, t = k.c * 0.25f, c = w * 0.5f;
            alpha = [=](float x, float y) {
                float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) - r;
                // The first term fades outside the rim, the second deeper than t inside it; the
                // smaller one leaves a band.
                return std::min(Coverage(d), Coverage(-d - t));
            };
            break;
        }
        case ShapeKind::RoundBox:
        case ShapeKind::RoundBoxRing: {
            // Here the box fills the texture without a margin: two corners of radius a and 4
            // straight texels between them, so the straight sides are fully covered up to the
            // border.
            w = h = 2 * k.a + 4;
            float r = float(k.a), half = w * 0.5f, t = k.c * 0.25f;
            bool ring = k.kind == ShapeKind::RoundBoxRing;
            alpha = [=](float x, float y) {
                float d = RoundBoxDistance(x - half, y - half, half, half, r);
                return ring ? std::min(Coverage(d), Coverage(-d - t)) : Coverage(d);
            };
            break;
        }
        case ShapeKind::RoundRect:
        case ShapeKind::RoundRectRing: {
            w = k.a + 2;
            h = k.b + 2;
            // The radius is held to half the shorter side: a 20x8 rectangle asking for 10 gets 4.
            float hx = k.a * 0.5f, hy = k.b * 0.5f, r = std::min(float(k.c), std::min(hx, hy));
            float t = k.d * 0.25f, cx = w * 0.5f, cy = h * 0.5f;
            bool ring = k.kind == ShapeKind::RoundRectRing;
            alpha = [=](float x, float y) {
                float d = RoundBoxDistance(x - cx, y - cy, hx, hy, r);
                return ring ? std::min(Coverage(d), Coverage(-d - t)) : Coverage(d);
            };
            break;
        }
        case ShapeKind::Star: {
            w = h = k.a + 2;
            // c and d are thousandths. The star is built smaller by `round`, and taking `round`
            // off the distance grows it back with rounded tips: a = 100 and d = 100 put the
            // corners at 45 and the tips at 50.
            float outer = k.a * 0.5f, round = outer * k.d / 1000.0f;
            auto poly = StarPolygon(outer - round, (outer - round) * k.c / 1000.0f, std::max(k.b, 2),
                                    {w * 0.5f, h * 0.5f});
            alpha = [=](float x, float y) { return Coverage(PolygonDistance({x, y}, poly) - round); };
            break;
        }
        case ShapeKind::LineProfile: {
            float t = k.c * 0.25f;
            // Coverage does not depend on x, so a few columns do. With c = 10 the line is 2.5
            // texels thick and the texture 3 + 2 = 5 high.
            w = 4;
            h = int(std::ceil(t)) + 2;
            float c = h * 0.5f;
            alpha = [=](float, float y) { return Coverage(std::fabs(y - c) - t * 0.5f); };
            break;
        }
        case ShapeKind::OutlinedDisc: {
            w = h = k.a + 2;
            float r = k.a * 0.5f, t = k.c * 0.25f, c = w * 0.5f;
            coverage = [=](float x, float y) {
                float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) - r;
                // The second value belongs to a disc smaller by t, filled with `color`; the band
                // left around it shows `color2`.
                return std::pair{Coverage(d), Coverage(d + t)};
            };
            break;
        }
    }
    ShapeTexture out;
    out.width = w;
    out.height = h;
    // Capturing `alpha` by reference holds because MakeTexture calls this only before Generate
    // returns.
    if (!coverage) coverage = [&](float x, float y) { return std::pair{alpha(x, y), 0.0f}; };
    out.texture = MakeTexture(renderer, w, h, k, coverage, spans);
    return out;
}
}  // namespace

// The result points into the cache, so it must not be kept across Trim or Clear. A failure stores
// nothing, and the next call tries again.
const ShapeTexture* ShapeTextureCache::Get(SDL_Renderer* renderer, const ShapeKey& key, int64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ShapeTexture made = Generate(renderer, key);
        if (!made.texture) {
            Log::Error(std::string("Cannot make a shape texture: ") + SDL_GetError());
            return nullptr;
        }
        texels_ += int64_t(made.width) * made.height;
        it = entries_.emplace(key, made).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

const ShapeTexture* ShapeTextureCache::GetPolygon(SDL_Renderer* renderer, const std::vector<Vector2>& points,
                                                  int width, int height, uint32_t color, int64_t frame) {
    std::string key(reinterpret_cast<const char*>(&color), sizeof color);
    for (Vector2 p : points)
        for (float v : {p.x, p.y}) {
            // Points that round to the same eighths share a texture: 1.26 * 8 = 10.08 is stored as
            // 10, just like 1.25. Coordinates must stay below about 4096 to fit 16 bits.
            int16_t q = int16_t(std::lround(v * 8.0f));  // eighths of a texel
            key.append(reinterpret_cast<const char*>(&q), sizeof q);
        }
    auto it = polygons_.find(key);
    if (it == polygons_.end()) {
        // The kind only has to differ from OutlinedDisc, which sends MakeTexture down its
        // one-colour path; the shape itself comes from `coverage`.
        ShapeKey look{ShapeKind::Ellipse, 0, 0, 0, 0, color};
        auto coverage = [&](float x, float y) {
            return std::pair{Coverage(PolygonDistance({x, y}, points)), 0.0f};
        };
        ShapeTexture made{MakeTexture(renderer, width, height, look, coverage), width, height, frame};
        if (!made.texture) return nullptr;
        texels_ += int64_t(width) * height;
        it = polygons_.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

// Does nothing up to 4194304 texels. Above that it drops entries until 3145728 or fewer remain,
// which leaves room before the next trim. Entries stamped `frame` or later stay even if the count
// is still too high.
void ShapeTextureCache::Trim(int64_t frame) {
    if (texels_ <= kTexelBudget) return;
    auto drop = [&](auto& map) {
        using Key = typename std::decay_t<decltype(map)>::key_type;
        // Keys are gathered first because entries must go by age, not in the map's own order.
        std::vector<std::pair<int64_t, Key>> unused;
        for (auto& [key, entry] : map)
            if (entry.lastUsed < frame) unused.push_back({entry.lastUsed, key});
        std::sort(unused.begin(), unused.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& [used, key] : unused) {
            if (texels_ <= kTexelBudget * 3 / 4) break;
            auto it = map.find(key);
            texels_ -= int64_t(it->second.width) * it->second.height;
            SDL_DestroyTexture(it->second.texture);
            map.erase(it);
        }
    };
    // Polygons go first; keyed shapes are touched only if the count is still above three quarters
    // of the budget.
    drop(polygons_);
    drop(entries_);
}

void ShapeTextureCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : polygons_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    polygons_.clear();
    // The count must return to zero with the maps, or Trim would go on reckoning with freed
    // textures.
    texels_ = 0;
}

}  // namespace Ombrix::Engine
