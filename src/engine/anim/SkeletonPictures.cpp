#include "engine/anim/SkeletonPictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/PictureCanvas.h"
#include "engine/anim/SkeletonDrawList.h"
#include "engine/core/Log.h"
#include "engine/render/backend/RenderDevice.h"
#include "engine/render/backend/TextureResource.h"

namespace Ombrix::Engine {

namespace {
int64_t& MadeCount() {
    static int64_t made = 0;
    return made;
}

// Scratch shared by every set: pictures are made one at a time on the main thread.
PictureCanvas& Scratch() {
    static PictureCanvas canvas;
    return canvas;
}
SkeletonDrawList& ScratchList() {
    static SkeletonDrawList list;
    return list;
}
std::vector<uint32_t>& ScratchTexels() {
    static std::vector<uint32_t> texels;
    return texels;
}

struct FrameBudget {
    int64_t frame = -1;
    int64_t used = 0;
};
FrameBudget& Budget() {
    static FrameBudget budget;
    return budget;
}

// Texture sizes go up in steps, so that a picture a pixel larger than the last still fits.
int Capacity(int size) {
    return (size + 15) / 16 * 16;
}
}  // namespace

SkeletonPictures::SkeletonPictures() = default;
SkeletonPictures::~SkeletonPictures() = default;

int64_t SkeletonPictures::made() {
    return MadeCount();
}

bool SkeletonPictures::LocalBounds(const SkeletonAttachment& a, Vector2& lo, Vector2& hi) {
    if (!a.HasFill() && !a.HasStroke()) return false;
    float reach = a.HasStroke() ? a.strokeWidth * 0.5f : 0.0f;
    bool pointShape = a.shape == AttachmentShape::Polygon || a.shape == AttachmentShape::Polyline ||
                      a.shape == AttachmentShape::Arc;
    if (pointShape) {
        if (a.points.empty()) return false;
        lo = hi = a.points.front();
        for (Vector2 p : a.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        reach *= 2.9f;  // outlines reach further out at sharp corners
    } else {
        float r = a.shape == AttachmentShape::RoundedRect ? a.radii.Length() : std::max(a.radii.x, a.radii.y);
        if (r <= 0.0f) return false;
        lo = a.centre - Vector2{r, r};
        hi = a.centre + Vector2{r, r};
    }
    lo = lo - Vector2{reach, reach};
    hi = hi + Vector2{reach, reach};
    return true;
}

int64_t SkeletonPictures::texels() const {
    int64_t sum = 0;
    for (const Pair& pair : runs_)
        for (const Run* run : {&pair.current, &pair.previous})
            sum += int64_t(run->capacityWidth) * run->capacityHeight;
    return sum;
}

void SkeletonPictures::Clear() {
    runs_.clear();
}

bool SkeletonPictures::SameParts(const Run& run, std::span<const Part> parts) const {
    if (run.parts.size() != parts.size()) return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!(run.parts[i] == parts[i]) || !(run.stamps[i] == AttachmentStamp::Of(*parts[i].attachment)))
            return false;
    return true;
}

void SkeletonPictures::Adopt(Run& run, std::span<const Part> parts) {
    run.parts.assign(parts.begin(), parts.end());
    run.stamps.clear();
    run.shows = false;
    for (const Part& part : parts) {
        run.stamps.push_back(AttachmentStamp::Of(*part.attachment));
        Vector2 a, b;
        if (!LocalBounds(*part.attachment, a, b)) continue;
        run.lo = run.shows ? Vector2{std::min(run.lo.x, a.x), std::min(run.lo.y, a.y)} : a;
        run.hi = run.shows ? Vector2{std::max(run.hi.x, b.x), std::max(run.hi.y, b.y)} : b;
        run.shows = true;
    }
    run.made = false;
}

float SkeletonPictures::Error(const Run& run, const Affine2D& linear) const {
    Affine2D d{linear.a - run.linear.a,
               linear.b - run.linear.b,
               linear.c - run.linear.c,
               linear.d - run.linear.d,
               0.0f,
               0.0f};
    float worst = 0.0f, size = 0.0f;
    for (Vector2 corner : {run.lo, Vector2{run.hi.x, run.lo.y}, run.hi, Vector2{run.lo.x, run.hi.y}}) {
        worst = std::max(worst, d.ApplyVector(corner).SqrLength());
        size = std::max(size, linear.ApplyVector(corner).SqrLength());
    }
    float tolerance = std::max(kTolerance, kRelativeTolerance * 2.0f * std::sqrt(size));
    return std::sqrt(worst) / tolerance;
}

SkeletonPictures::Result SkeletonPictures::Get(size_t index, std::span<const Part> parts,
                                               const Affine2D& linear, Vector2 origin, Vector2 target,
                                               const Picture*& picture, int64_t frame) {
    picture = nullptr;
    if (runs_.size() <= index) runs_.resize(index + 1);
    Pair& pair = runs_[index];
    if (!SameParts(pair.current, parts)) {
        std::swap(pair.current, pair.previous);
        if (!SameParts(pair.current, parts)) Adopt(pair.current, parts);
    }
    Run& run = pair.current;
    if (!run.shows) return Result::Unavailable;
    // Cull on the bounds of the run's box, placed.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 corner : {run.lo, Vector2{run.hi.x, run.lo.y}, run.hi, Vector2{run.lo.x, run.hi.y}}) {
        Vector2 p = linear.ApplyVector(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (origin.x + hi.x < 0.0f || origin.y + hi.y < 0.0f || origin.x + lo.x > target.x ||
        origin.y + lo.y > target.y)
        return Result::Culled;
    bool live = run.resource && run.resource->native;  // the renderer may have been made again
    if (!run.made || !live) {
        Make(run, linear);
    } else if (float error = Error(run, linear); error > 1.0f) {
        // Only moved: within the frame's budget, or when the old picture is too far off.
        FrameBudget& budget = Budget();
        if (budget.frame != frame) budget = {frame, 0};
        int64_t cost = int64_t(run.picture.width) * run.picture.height;
        if (budget.used + cost <= kFrameBudget || error > kStaleLimit) {
            budget.used += cost;
            Make(run, linear);
        }
    }
    if (!run.available) return Result::Unavailable;
    picture = &run.picture;
    return Result::Ready;
}

void SkeletonPictures::Make(Run& run, const Affine2D& linear) {
    run.made = true;
    run.available = false;
    run.linear = {linear.a, linear.b, linear.c, linear.d, 0.0f, 0.0f};
    auto& device = RenderDevice::Get();
    if (!device.ready()) return;

    // The shapes placed around the bone's origin, and their box with a texel of margin.
    SkeletonDrawList& list = ScratchList();
    list.Clear();
    for (const Part& part : run.parts) list.Append(*part.attachment, run.linear, part.color.ToColor(), 0);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto grow = [&](Vector2 centre, Vector2 half) {
        lo = {std::min(lo.x, centre.x - half.x), std::min(lo.y, centre.y - half.y)};
        hi = {std::max(hi.x, centre.x + half.x), std::max(hi.y, centre.y + half.y)};
    };
    for (const SkeletonDrawItem& item : list.items) {
        float reach = item.HasStroke() ? 0.5f * item.strokeWidth : 0.0f;
        float t = item.rotation * kDeg2Rad, cs = std::fabs(std::cos(t)), sn = std::fabs(std::sin(t));
        float rx = item.radii.x, ry = item.radii.y;
        switch (item.shape) {
            case SkeletonDrawShape::Circle:
            case SkeletonDrawShape::Ellipse:
                grow(item.centre, Vector2{std::sqrt(rx * rx * cs * cs + ry * ry * sn * sn),
                                          std::sqrt(rx * rx * sn * sn + ry * ry * cs * cs)} +
                                      Vector2{reach, reach});
                break;
            case SkeletonDrawShape::RoundedRect:
                grow(item.centre, Vector2{rx * cs + ry * sn + reach, rx * sn + ry * cs + reach});
                break;
            default:
                for (uint32_t i = 0; i < item.pointCount; ++i) grow(list.PointsOf(item)[i], {reach, reach});
                break;
        }
    }
    if (lo.x > hi.x) return;
    int ox = int(std::floor(lo.x)) - 1, oy = int(std::floor(lo.y)) - 1;
    int w = int(std::ceil(hi.x)) + 1 - ox, h = int(std::ceil(hi.y)) + 1 - oy;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    Vector2 shift{float(ox), float(oy)};
    for (SkeletonDrawItem& item : list.items) item.centre = item.centre - shift;
    for (Vector2& p : list.points) p = p - shift;

    PictureCanvas& canvas = Scratch();
    canvas.Reset(w, h);
    for (const SkeletonDrawItem& item : list.items) {
        if (item.shape == SkeletonDrawShape::Polygon || item.shape == SkeletonDrawShape::Polyline)
            canvas.PaintPoints(list, item);
        else
            canvas.PaintRound(item);
    }
    auto& texels = ScratchTexels();
    canvas.ToArgb(texels);

    // Into the run's texture, kept while the picture fits.
    if (!run.resource || !run.resource->native || w > run.capacityWidth || h > run.capacityHeight ||
        Capacity(w) * Capacity(h) * 2 < run.capacityWidth * run.capacityHeight) {
        run.capacityWidth = Capacity(w);
        run.capacityHeight = Capacity(h);
        SDL_Texture* native =
            SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ARGB8888,
                              device.software() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                              run.capacityWidth, run.capacityHeight);
        if (!native) {
            Log::Error(std::string("Cannot make a skeleton picture: ") + SDL_GetError());
            run.resource.reset();
            return;
        }
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        run.resource = std::make_shared<TextureResource>();
        run.resource->native = native;
        run.resource->width = run.capacityWidth;
        run.resource->height = run.capacityHeight;
        device.Track(run.resource);
        run.picture.texture = Texture(run.resource);
    }
    SDL_Rect area{0, 0, w, h};
    SDL_UpdateTexture(run.resource->native, &area, texels.data(), w * 4);
    run.picture.x = ox;
    run.picture.y = oy;
    run.picture.width = w;
    run.picture.height = h;
    run.available = true;
    ++MadeCount();
}

}  // namespace Ombrix::Engine
