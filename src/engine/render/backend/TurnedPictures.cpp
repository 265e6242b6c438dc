#include "engine/render/backend/TurnedPictures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Ombrix::Engine {

namespace {
// A straight-alpha texel premultiplied by its alpha (channels rounded).
inline uint32_t Premultiplied(uint32_t t) {
    uint32_t a = t >> 24;
    if (a == 0xFF) return t;
    uint32_t rb = (t & 0xFF00FFu) * a + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((t >> 8) & 0xFFu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return (a << 24) | rb | (g << 8);
}

// a + (b - a) * f / 256 for each channel of two premultiplied pixels, f in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t rb = a & 0xFF00FFu, ag = (a >> 8) & 0xFF00FFu;
    uint32_t rb2 = b & 0xFF00FFu, ag2 = (b >> 8) & 0xFF00FFu;
    rb = (rb * (256 - f) + rb2 * f) >> 8 & 0xFF00FFu;
    ag = (ag * (256 - f) + ag2 * f) & 0xFF00FF00u;
    return rb | ag;
}

// The columns [from, to) where lo < a + slope * t < hi, t = column + 0.5 - origin.
inline void Narrow(float a, float slope, float lo, float hi, float origin, float& from, float& to) {
    if (std::fabs(slope) < 1e-7f) {
        if (a <= lo || a >= hi) from = to;
        return;
    }
    float t0 = (lo - a) / slope, t1 = (hi - a) / slope;
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, t0 + origin - 0.5f);
    to = std::min(to, t1 + origin - 0.5f);
}

// `p` stretched over a w x h box turned `degrees` clockwise about `pivot` (the box's own coordinates), the
// pivot `frac` into its pixel. Each pixel takes the four texels around the point under its centre,
// weighted (bilinear), none from outside the picture: edges come out soft.
void Turn(const SoftwareBlit::Pixels& p, float w, float h, float degrees, SDL_FPoint pivot, SDL_FPoint frac,
          int flip, TurnedPictures::Picture& out) {
    const float turn = degrees * 3.14159265358979f / 180.0f, c = std::cos(turn), s = std::sin(turn);
    // The turned box's corners bound the pixels, with one more on each side for the soft edge.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (float bx : {0.0f, w})
        for (float by : {0.0f, h}) {
            float x = bx - pivot.x, y = by - pivot.y;
            float px = frac.x + c * x - s * y, py = frac.y + s * x + c * y;
            lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
            lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
        }
    out.x = int(std::floor(lo[0])) - 1;
    out.y = int(std::floor(lo[1])) - 1;
    out.width = int(std::ceil(hi[0])) + 1 - out.x;
    out.height = int(std::ceil(hi[1])) + 1 - out.y;
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0u);
    // Texels per box unit; flips read the picture from its other side. Texel coordinates are linear in the
    // pixel: u = ua + ax * qx + ay * qy (qx, qy from the pivot to the pixel's centre), v likewise.
    const float kx = float(p.width) / w, ky = float(p.height) / h;
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    const float ax = (flipX ? -c : c) * kx, ay = (flipX ? -s : s) * kx;
    const float bx = (flipY ? s : -s) * ky, by = (flipY ? -c : c) * ky;
    const float ua = (flipX ? w - pivot.x : pivot.x) * kx - 0.5f,
                va = (flipY ? h - pivot.y : pivot.y) * ky - 0.5f;
    auto texel = [&](int x, int y) -> uint32_t {
        if (unsigned(x) >= unsigned(p.width) || unsigned(y) >= unsigned(p.height)) return 0;
        return Premultiplied(p.data[size_t(y) * size_t(p.pitch) + size_t(x)]);
    };
    for (int row = 0; row < out.height; ++row) {
        const float qy = float(out.y + row) + 0.5f - frac.y;
        const float u0 = ua + ay * qy, v0 = va + by * qy;  // at qx = 0
        // Only the columns whose texels are not all outside the picture.
        float from = float(out.x), to = float(out.x + out.width);
        Narrow(u0, ax, -1.0f, float(p.width), frac.x, from, to);
        Narrow(v0, bx, -1.0f, float(p.height), frac.x, from, to);
        const int x0 = std::max(out.x, int(std::ceil(from))),
                  x1 = std::min(out.x + out.width, int(std::floor(to)) + 1);
        uint32_t* d = out.pixels.data() + size_t(row) * size_t(out.width) - out.x;
        const float qx0 = float(x0) + 0.5f - frac.x;
        // 16.16 steps along the row.
        int64_t tu = std::llround((u0 + ax * qx0) * 65536.0f), tv = std::llround((v0 + bx * qx0) * 65536.0f);
        const int64_t du = std::llround(ax * 65536.0f), dv = std::llround(bx * 65536.0f);
        for (int col = x0; col < x1; ++col, tu += du, tv += dv) {
            const int ix = int(tu >> 16), iy = int(tv >> 16);
            const uint32_t fx = uint32_t((tu >> 8) & 0xFF), fy = uint32_t((tv >> 8) & 0xFF);
            const uint32_t top = Lerp(texel(ix, iy), texel(ix + 1, iy), fx);
            const uint32_t bottom = Lerp(texel(ix, iy + 1), texel(ix + 1, iy + 1), fx);
            d[col] = Lerp(top, bottom, fy);
        }
    }
}

// Premultiplied pixels back to straight alpha, as the copies onto the screen take them.
void Unpremultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& px : pixels) {
        const uint32_t a = px >> 24;
        if (a == 0 || a == 0xFF) continue;
        auto channel = [&](int shift) {
            return std::min(255u, (((px >> shift) & 0xFFu) * 255u + a / 2) / a) << shift;
        };
        px = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

uint64_t Hash(const SoftwareBlit::Pixels& p) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int y = 0; y < p.height; ++y) {
        const uint32_t* row = p.data + size_t(y) * size_t(p.pitch);
        int x = 0;
        for (; x + 2 <= p.width; x += 2) {
            uint64_t two;
            std::memcpy(&two, row + x, 8);
            h = (h ^ two) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        if (x < p.width) h = (h ^ row[x]) * 0x100000001B3ull;
    }
    return h;
}
}  // namespace

TurnedPictures& TurnedPictures::Get() {
    static TurnedPictures pictures;
    return pictures;
}

const TurnedPictures::Picture& TurnedPictures::Find(const SoftwareBlit::Pixels& source, float w, float h,
                                                    float degrees, SDL_FPoint pivot, SDL_FPoint frac,
                                                    int flip) {
    uint64_t key = Hash(source);
    for (float f : {w, h, degrees, pivot.x, pivot.y, frac.x, frac.y})
        key = Mix(key, std::bit_cast<uint32_t>(f));
    key = Mix(key, uint32_t(flip) | uint32_t(source.width) << 2 | uint64_t(source.height) << 32);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        Turn(source, w, h, degrees, pivot, frac, flip, scratch_);
        Unpremultiply(scratch_.pixels);
        // A picture is kept from its second showing on: one that turns on every frame (a rolling fruit) is
        // made in the one scratch picture each time, and keeps nothing.
        if (seen_.insert(key).second) {
            if (seen_.size() > kSeenLimit) seen_.clear();
            return scratch_;
        }
        texels_ += int64_t(scratch_.pixels.size());
        found = pictures_.emplace(key, std::move(scratch_)).first;
        Trim(found->first);
    }
    found->second.lastUsed = ++uses_;
    return found->second;
}

// Over the budget, the least recently used pictures go until three quarters of it are left (the newest always
// stays): one sort now and then, not a search on every new picture.
void TurnedPictures::Trim(uint64_t keep) {
    if (texels_ <= kBudget) return;
    std::vector<std::pair<int64_t, uint64_t>> byUse;
    byUse.reserve(pictures_.size());
    for (const auto& [key, picture] : pictures_)
        if (key != keep) byUse.emplace_back(picture.lastUsed, key);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [used, key] : byUse) {
        if (texels_ <= kBudget / 4 * 3) break;
        auto it = pictures_.find(key);
        texels_ -= int64_t(it->second.pixels.size());
        pictures_.erase(it);
    }
}

}  // namespace Ombrix::Engine
