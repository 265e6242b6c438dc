#include "engine/render/backend/SoftwareBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine::SoftwareBlit {

namespace {
constexpr uint32_t kOpaque = 0xFF000000u;

// s over d at coverage a (1..254), each channel rounded: (s * a + d * (255 - a)) / 255. Red and blue go
// together in one word, their products never reaching the bits of the other.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return kOpaque | rb | (g << 8);
}

// Each channel of p times the same channel of `tint` (ARGB), rounded.
inline uint32_t Modulate(uint32_t p, uint32_t tint) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t c = (p >> shift) & 0xFFu, m = (tint >> shift) & 0xFFu;
        out |= ((c * m + 127) / 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)
inline __m128i Div255(__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two pixels (16-bit lanes) of s over d, s first times `tint` (the same lanes) when `tinted`.
inline __m128i Over2(__m128i s, __m128i d, __m128i tint, bool tinted) {
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    if (tinted) s = Div255(_mm_add_epi16(_mm_mullo_epi16(s, tint), half));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    return Div255(_mm_add_epi16(v, half));
}

inline __m128i Over4(__m128i s, __m128i d, __m128i tint, bool tinted) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, tinted);
    __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, tinted);
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(kOpaque)));
}
#endif

// `tint` (ARGB) multiplies each source pixel first; all ones leaves it as it is.
void BlendRow(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint32_t tint) {
    const bool tinted = tint != 0xFFFFFFFFu;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(kOpaque));
    const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), zero);
    auto load = [&](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)); };
    auto four = [&](int at, __m128i sv) {
        __m128i alpha = _mm_and_si128(sv, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;  // all clear
        auto* dp = reinterpret_cast<__m128i*>(d + at);
        if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF)
            _mm_storeu_si128(dp, sv);
        else
            _mm_storeu_si128(dp, Over4(sv, _mm_loadu_si128(dp), tint16, tinted));
    };
    // Sixteen at a time across clear or opaque stretches.
    for (; i + 16 <= n; i += 16) {
        __m128i a = load(i), b = load(i + 4), c = load(i + 8), e = load(i + 12);
        __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e)), opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;
        __m128i all = _mm_and_si128(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, e)), opaque);
        if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(all, opaque)) == 0xFFFF) {
            auto* dp = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(dp, a);
            _mm_storeu_si128(dp + 1, b);
            _mm_storeu_si128(dp + 2, c);
            _mm_storeu_si128(dp + 3, e);
            continue;
        }
        four(i, a);
        four(i + 4, b);
        four(i + 8, c);
        four(i + 12, e);
    }
    for (; i + 4 <= n; i += 4) four(i, load(i));
#endif
    for (; i < n; ++i) {
        uint32_t p = tinted ? Modulate(s[i], tint) : s[i], a = p >> 24;
        if (a == 0xFF)
            d[i] = p;
        else if (a != 0)
            d[i] = Over(p, d[i], a);
    }
}

void CopyRow(const uint32_t* __restrict s, uint32_t* __restrict d, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | kOpaque;
}

// True when every row is one texel repeated (`acrossX`) and every column too (`acrossY`).
bool Uniform(const Pixels& p, bool acrossX, bool acrossY) {
    for (int y = 0; y < p.height; ++y) {
        const uint32_t* row = p.data + size_t(y) * size_t(p.pitch);
        const uint32_t* first = p.data;
        for (int x = 0; x < p.width; ++x)
            if ((acrossX && row[x] != row[0]) || (acrossY && row[x] != first[x])) return false;
    }
    return true;
}

// A uniform part spread over width x height: along a stretched axis every texel is its first one.
void Spread(const Pixels& p, bool wider, bool taller, int width, int height, SDL_Surface* target, int x,
            int y, const SDL_Rect& clip, uint32_t tint, bool blend) {
    static std::vector<uint32_t> line;
    for (int row = 0; row < height; ++row) {
        const uint32_t* src = p.data + size_t(taller ? 0 : row) * size_t(p.pitch);
        if (wider) {
            line.assign(size_t(width), src[0]);
            src = line.data();
        }
        Draw({src, width, width, 1}, target, x, y + row, clip, tint, blend);
    }
}
}  // namespace

void Draw(const Pixels& source, SDL_Surface* target, int x, int y, const SDL_Rect& clip, uint32_t tint,
          bool blend) {
    if (!source.data || !target || (tint >> 24) == 0) return;
    SDL_Rect area{0, 0, target->w, target->h};
    SDL_Rect within;
    if (!SDL_IntersectRect(&area, &clip, &within)) return;
    int x0 = std::max(x, within.x), y0 = std::max(y, within.y);
    int x1 = std::min(x + source.width, within.x + within.w);
    int y1 = std::min(y + source.height, within.y + within.h);
    if (x1 <= x0 || y1 <= y0) return;
    const int n = x1 - x0;
    for (int row = y0; row < y1; ++row) {
        const uint32_t* s = source.data + size_t(row - y) * size_t(source.pitch) + size_t(x0 - x);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              size_t(row) * size_t(target->pitch)) +
                  x0;
        if (!blend && tint == 0xFFFFFFFFu)
            CopyRow(s, d, n);
        else
            BlendRow(s, d, n, tint);
    }
}

namespace {
int64_t copyCount = 0;
}

int64_t Copies() {
    return copyCount;
}

namespace {
// A copy onto the screen that the engine can do: the screen's surface, the texture's texels (a part of
// them, inside it) and where on the screen drawing may go.
struct Job {
    SDL_Surface* screen = nullptr;
    SDL_Rect src{};
    SDL_Rect viewport{};
    SDL_Rect clip{};
    bool clippedAway = false;
};

bool Prepare(SDL_Texture* texture, const SDL_Rect* source, Job& job) {
    RenderDevice& device = RenderDevice::Get();
    if (!texture || !device.software() || device.target()) return false;
    SDL_Surface* screen = device.drawnSurface();
    if (!screen || SDL_MUSTLOCK(screen) || screen->format->BytesPerPixel != 4 ||
        screen->format->Rmask != 0x00FF0000u || screen->format->Gmask != 0x0000FF00u ||
        screen->format->Bmask != 0x000000FFu)
        return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_Rect src = source ? *source : SDL_Rect{0, 0, tw, th};
    // Whole texels only, and one texel to a pixel (the renderer works in output pixels at scale 1).
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(device.renderer(), &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) return false;
    job.screen = screen;
    job.src = src;
    // The software renderer's viewport, and its clip inside that.
    job.viewport = device.screenRect();
    job.clip = job.viewport;
    if (SDL_RenderIsClipEnabled(device.renderer())) {
        SDL_Rect own{};
        SDL_RenderGetClipRect(device.renderer(), &own);
        own.x += job.viewport.x;
        own.y += job.viewport.y;
        job.clippedAway = !SDL_IntersectRect(&job.viewport, &own, &job.clip);
    }
    return true;
}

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

// A turned picture, its top-left corner (x, y) pixels from the pixel its pivot falls in.
struct Turned {
    std::vector<uint32_t> pixels;
    int x = 0, y = 0, width = 0, height = 0;
    int64_t lastUsed = 0;
};

// `p` stretched over a w x h box turned `degrees` clockwise about `pivot` (the box's own coordinates), the
// pivot `frac` into its pixel. Each pixel takes the four texels around the point under its centre,
// weighted (bilinear), none from outside the picture: edges come out soft.
void Turn(const Pixels& p, float w, float h, float degrees, SDL_FPoint pivot, SDL_FPoint frac, int flip,
          Turned& out) {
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

// Turned pictures kept by what they show: the picture's texels (hashed), its box, turn, flip and where its
// pivot falls inside a pixel. A turned copy that is drawn again the same (a still logo) is only laid over.
class TurnedCache {
public:
    static TurnedCache& Get() {
        static TurnedCache cache;
        return cache;
    }
    const Turned& Find(const Pixels& p, float w, float h, float degrees, SDL_FPoint pivot, SDL_FPoint frac,
                       int flip) {
        uint64_t key = Hash(p);
        for (float f : {w, h, degrees, pivot.x, pivot.y, frac.x, frac.y})
            key = Mix(key, std::bit_cast<uint32_t>(f));
        key = Mix(key, uint32_t(flip) | uint32_t(p.width) << 2 | uint64_t(p.height) << 32);
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            Turned made;
            Turn(p, w, h, degrees, pivot, frac, flip, made);
            Unpremultiply(made.pixels);
            texels_ += int64_t(made.pixels.size());
            found = entries_.emplace(key, std::move(made)).first;
            Trim(found->first);
        }
        found->second.lastUsed = ++uses_;
        return found->second;
    }

private:
    static constexpr int64_t kBudget = 1 << 20;  // texels (4 MiB)
    static uint64_t Mix(uint64_t h, uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h * 0xFF51AFD7ED558CCDull;
    }
    static uint64_t Hash(const Pixels& p) {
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
    // Over the budget, the least recently used pictures go until three quarters of it are left (the newest
    // always stays): one sort now and then, not a search on every new picture.
    void Trim(uint64_t keep) {
        if (texels_ <= kBudget) return;
        std::vector<std::pair<int64_t, uint64_t>> byUse;
        byUse.reserve(entries_.size());
        for (const auto& [key, turned] : entries_)
            if (key != keep) byUse.emplace_back(turned.lastUsed, key);
        std::sort(byUse.begin(), byUse.end());
        for (const auto& [used, key] : byUse) {
            if (texels_ <= kBudget / 4 * 3) break;
            auto it = entries_.find(key);
            texels_ -= int64_t(it->second.pixels.size());
            entries_.erase(it);
        }
    }
    std::unordered_map<uint64_t, Turned> entries_;
    int64_t texels_ = 0;
    int64_t uses_ = 0;
};
}  // namespace

bool CopyTurned(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, float angle,
                const SDL_FPoint* centre, int flip, uint32_t tint) {
    Job job;
    if (!Prepare(texture, source, job)) return false;
    if (dest.w <= 0.0f || dest.h <= 0.0f || job.clippedAway || (tint >> 24) == 0) return true;
    SDL_FPoint pivot = centre ? *centre : SDL_FPoint{dest.w * 0.5f, dest.h * 0.5f};
    SDL_FPoint at{float(job.viewport.x) + dest.x + pivot.x, float(job.viewport.y) + dest.y + pivot.y};
    // The pivot's pixel, and where in it the pivot falls (to a sixteenth of a pixel).
    const int px = int(std::floor(at.x)), py = int(std::floor(at.y));
    SDL_FPoint frac{std::round((at.x - float(px)) * 16.0f) / 16.0f,
                    std::round((at.y - float(py)) * 16.0f) / 16.0f};
    RenderDevice& device = RenderDevice::Get();
    SDL_RenderFlush(device.renderer());
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &job.src, &pixels, &pitch) != 0) return false;
    Pixels picture{static_cast<const uint32_t*>(pixels), pitch / 4, job.src.w, job.src.h};
    const Turned& turned = TurnedCache::Get().Find(picture, dest.w, dest.h, angle, pivot, frac, flip);
    SDL_UnlockTexture(texture);
    Draw({turned.pixels.data(), turned.width, turned.width, turned.height}, job.screen, px + turned.x,
         py + turned.y, job.clip, tint, true);
    ++copyCount;
    return true;
}

bool Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, uint32_t tint, bool blend) {
    Job job;
    if (!Prepare(texture, source, job)) return false;
    const SDL_Rect src = job.src;
    const int dw = int(dest.w), dh = int(dest.h);
    if (dw <= 0 || dh <= 0) return true;  // nothing to draw, as SDL draws nothing
    // Stretched, only along an axis the part does not change along (the edges of sliced shapes): any
    // filter gives back the same texels, spread.
    const bool wider = dw != src.w, taller = dh != src.h;
    if (job.clippedAway) return true;
    SDL_Rect viewport = job.viewport, clip = job.clip;
    SDL_Surface* screen = job.screen;
    RenderDevice& device = RenderDevice::Get();

    // Placed as the software renderer places a copy: its viewport's corner plus the truncated position.
    int x = int(float(viewport.x) + dest.x), y = int(float(viewport.y) + dest.y);

    SDL_RenderFlush(device.renderer());
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &src, &pixels, &pitch) != 0) return false;
    Pixels picture{static_cast<const uint32_t*>(pixels), pitch / 4, src.w, src.h};
    bool done = true;
    if (!wider && !taller) {
        Draw(picture, screen, x, y, clip, tint, blend);
    } else if (Uniform(picture, wider, taller)) {
        Spread(picture, wider, taller, dw, dh, screen, x, y, clip, tint, blend);
    } else {
        done = false;
    }
    SDL_UnlockTexture(texture);
    if (done) ++copyCount;
    return done;
}

}  // namespace Ombrix::Engine::SoftwareBlit
