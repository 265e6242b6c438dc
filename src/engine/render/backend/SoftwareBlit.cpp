#include "engine/render/backend/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#endif

#include "engine/render/backend/RenderDevice.h"
#include "engine/render/backend/TurnedPictures.h"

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

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define ORCHARD_BLEND_AVX2 1
#define ORCHARD_AVX2 __attribute__((target("avx2")))
ORCHARD_AVX2 inline __m256i Div255x16(__m256i v) {
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// `Over2` on each 128-bit half: four pixels of s over d in 16-bit lanes.
ORCHARD_AVX2 inline __m256i Over4x2(__m256i s, __m256i d, __m256i tint, bool tinted) {
    const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    if (tinted) s = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, tint), half));
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)));
    return Div255x16(_mm256_add_epi16(v, half));
}

// Eight pixels at the target `d`: the same blend as `Over4`, to the bit.
ORCHARD_AVX2 inline void Blend8(const uint32_t* s, uint32_t* d, __m256i tint, bool tinted) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(int(kOpaque));
    __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    __m256i alpha = _mm256_and_si256(sv, opaque);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return;  // all clear
    auto* dp = reinterpret_cast<__m256i*>(d);
    if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
        _mm256_storeu_si256(dp, sv);
        return;
    }
    __m256i dv = _mm256_loadu_si256(dp);
    __m256i lo = Over4x2(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), tint, tinted);
    __m256i hi = Over4x2(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), tint, tinted);
    _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
}

// Sixteen pixels at a time while they last; returns how many were done.
ORCHARD_AVX2 int BlendRowAvx2(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint32_t tint) {
    const bool tinted = tint != 0xFFFFFFFFu;
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(int(kOpaque));
    const __m256i tint16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(tint)), zero);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        __m256i any = _mm256_and_si256(_mm256_or_si256(a, b), opaque);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(any, zero)) == -1) continue;
        Blend8(s + i, d + i, tint16, tinted);
        Blend8(s + i + 8, d + i + 8, tint16, tinted);
    }
    return i;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// `tint` (ARGB) multiplies each source pixel first; all ones leaves it as it is.
void BlendRow(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint32_t tint) {
    const bool tinted = tint != 0xFFFFFFFFu;
    int i = 0;
#if defined(ORCHARD_BLEND_AVX2)
    if (n >= 16 && HasAvx2()) i = BlendRowAvx2(s, d, n, tint);
#endif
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

// SDL's blended fill of one row, to the bit: the colour is premultiplied (`p`, with its alpha on top), and
// each channel of the target becomes p + d * (255 - a) / 255, rounded down.
void FillRow(uint32_t* d, int n, uint32_t p, uint32_t a) {
    const uint32_t ia = 255 - a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), inv = _mm_set1_epi16(short(ia));
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(int(p)), zero);
    auto half = [&](__m128i v) {
        // x / 255 rounded down, exact for every x up to 255 * 255: (x + 1 + ((x + 1) >> 8)) >> 8.
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, inv), one);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8), add);
    };
    for (; i + 4 <= n; i += 4) {
        auto* dp = reinterpret_cast<__m128i*>(d + i);
        __m128i v = _mm_loadu_si128(dp);
        __m128i lo = half(_mm_unpacklo_epi8(v, zero)), hi = half(_mm_unpackhi_epi8(v, zero));
        _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (((p >> shift) & 0xFFu) + ((d[i] >> shift) & 0xFFu) * ia / 255) << shift;
        d[i] = out;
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

// The screen's surface and where on it drawing may go: false when the engine cannot draw there itself.
bool PrepareScreen(Job& job) {
    RenderDevice& device = RenderDevice::Get();
    if (!device.software() || device.target()) return false;
    SDL_Surface* screen = device.drawnSurface();
    if (!screen || SDL_MUSTLOCK(screen) || screen->format->BytesPerPixel != 4 ||
        screen->format->Rmask != 0x00FF0000u || screen->format->Gmask != 0x0000FF00u ||
        screen->format->Bmask != 0x000000FFu)
        return false;
    // The renderer works in output pixels at scale 1.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(device.renderer(), &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) return false;
    job.screen = screen;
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

bool Prepare(SDL_Texture* texture, const SDL_Rect* source, Job& job) {
    if (!texture || !PrepareScreen(job)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_Rect src = source ? *source : SDL_Rect{0, 0, tw, th};
    // Whole texels only, one texel to a pixel.
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    job.src = src;
    return true;
}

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
    const TurnedPictures::Picture& turned =
        TurnedPictures::Get().Find(picture, dest.w, dest.h, angle, pivot, frac, flip);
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

bool Fill(const SDL_FRect& rect, SDL_Color color) {
    Job job;
    if (!PrepareScreen(job)) return false;
    if (job.clippedAway || color.a == 0) return true;  // a clear fill leaves every pixel as it was
    // Placed as the software renderer places a fill: truncated, and at least a pixel each way.
    SDL_Rect place{job.viewport.x + int(rect.x), job.viewport.y + int(rect.y), std::max(int(rect.w), 1),
                   std::max(int(rect.h), 1)};
    SDL_Rect area{0, 0, job.screen->w, job.screen->h}, within{}, hit{};
    if (!SDL_IntersectRect(&area, &job.clip, &within) || !SDL_IntersectRect(&within, &place, &hit))
        return true;
    SDL_RenderFlush(RenderDevice::Get().renderer());
    const uint32_t a = color.a;
    const uint32_t p =
        (a << 24) | ((color.r * a / 255) << 16) | ((color.g * a / 255) << 8) | (color.b * a / 255);
    for (int row = hit.y; row < hit.y + hit.h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(job.screen->pixels) +
                                              size_t(row) * size_t(job.screen->pitch)) +
                  hit.x;
        FillRow(d, hit.w, p, a);
    }
    ++copyCount;
    return true;
}

}  // namespace Ombrix::Engine::SoftwareBlit
