/*
 * Paints runs of skeleton parts on the CPU into textures and keeps them while they still match
 * what is asked for. Get finds or makes the picture of one run, calling Make only when nothing
 * usable is kept or the kept picture is too far off. After a draw the caller reports the runs to
 * Drew, which may merge their pictures into one that Whole returns for the same key, so Drew
 * depends on the pictures Get left behind. Scratch buffers and budgets are statics shared by every
 * instance without a lock.
 */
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
// Raised only at the end of Make, so failed attempts and whole-skeleton pictures are not counted.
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
// Used by both Make and MakeWhole; the contents matter only until Store has uploaded them, and the
// next picture overwrites them.
std::vector<uint32_t>& ScratchTexels() {
    static std::vector<uint32_t> texels;
    return texels;
}

// Texels spent in one frame. The first request that carries another frame number resets it, and -1
// stands for no frame yet.
struct FrameBudget {
    int64_t frame = -1;
    int64_t used = 0;
};
FrameBudget& Budget() {
    static FrameBudget budget;
    return budget;
}
// Counted apart from Budget(), so merging skeletons at rest takes nothing from remaking runs that
// move.
FrameBudget& WholeBudget() {
    static FrameBudget budget;
    return budget;
}

// Texture sizes go up in steps, so that a picture a pixel larger than the last still fits.
int Capacity(int size) {
    return (size + 15) / 16 * 16;
}

// Into `resource`'s texture, kept while the picture fits, else a new one: `texels` (w x h, ARGB).
bool Store(std::shared_ptr<TextureResource>& resource, int& capacityWidth, int& capacityHeight,
           SkeletonPictures::Picture& picture, const uint32_t* texels, int w, int h) {
    auto& device = RenderDevice::Get();
    // A texture is also replaced when the picture, rounded up, needs less than half its area. In a
    // 64 x 64 texture a 40 x 40 picture stays (48 x 48 is over half), while a 30 x 30 one gets a
    // new 32 x 32 texture.
    if (!resource || !resource->native || w > capacityWidth || h > capacityHeight ||
        Capacity(w) * Capacity(h) * 2 < capacityWidth * capacityHeight) {
        capacityWidth = Capacity(w);
        capacityHeight = Capacity(h);
        SDL_Texture* native =
            SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ARGB8888,
                              device.software() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                              capacityWidth, capacityHeight);
        if (!native) {
            Log::Error(std::string("Cannot make a skeleton picture: ") + SDL_GetError());
            resource.reset();
            return false;
        }
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        resource = std::make_shared<TextureResource>();
        resource->native = native;
        resource->width = capacityWidth;
        resource->height = capacityHeight;
        device.Track(resource);
        picture.texture = Texture(resource);
    }
    SDL_Rect area{0, 0, w, h};
    // Only the top-left w x h texels are written; the rest of the texture holds nothing
    // meaningful, so copies must keep to the picture's width and height.
    SDL_UpdateTexture(resource->native, &area, texels, w * 4);
    picture.width = w;
    picture.height = h;
    return true;
}

// p (straight ARGB) over q (ARGB with colour times alpha), rounded per channel.
uint32_t UnderPremultiplied(uint32_t p, uint32_t q) {
    uint32_t a = p >> 24, keep = 255 - a, out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t c = ((p >> shift) & 0xFFu) * a, under = ((q >> shift) & 0xFFu) * keep;
        out |= ((c + under + 127) / 255) << shift;
    }
    return out | ((a * 255 + (q >> 24) * keep + 127) / 255) << 24;
}

uint32_t Straight(uint32_t q) {
    uint32_t a = q >> 24;
    // A clear texel has no colour to recover, and dividing by its alpha would fail.
    if (a == 0) return 0;
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min(255u, (((q >> shift) & 0xFFu) * 255 + a / 2) / a) << shift;
    return out;
}
}  // namespace

SkeletonPictures::SkeletonPictures() = default;
SkeletonPictures::~SkeletonPictures() = default;

int64_t SkeletonPictures::made() {
    return MadeCount();
}

// On false, lo and hi are left untouched.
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
        // Covers the longest miter SkeletonMesher makes, 1 / 0.35 = 2.857 half widths.
        reach *= 2.9f;  // outlines reach further out at sharp corners
    } else {
        // A circle around the centre holds the shape at whatever rotation, so rotation is not
        // looked at. A rounded rectangle with half sides 3 and 4 gets its half diagonal, 5.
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
    // Adds up texture capacity, not picture size, and leaves out the whole-skeleton picture.
    for (const Pair& pair : runs_)
        for (const Run* run : {&pair.current, &pair.previous})
            sum += int64_t(run->capacityWidth) * run->capacityHeight;
    return sum;
}

void SkeletonPictures::Clear() {
    runs_.clear();
    whole_ = WholePicture{};
}

// The pointer refers to a member, so a later Drew or Clear can change what it shows.
const SkeletonPictures::Picture* SkeletonPictures::Whole(std::span<const uint32_t> key) {
    if (!whole_.made || !whole_.resource || !whole_.resource->native) return nullptr;
    if (!std::equal(key.begin(), key.end(), whole_.key.begin(), whole_.key.end())) return nullptr;
    return &whole_.picture;
}

void SkeletonPictures::Drew(std::span<const uint32_t> key, std::span<const Placed> placed,
                            const std::shared_ptr<const SkeletonData>& data,
                            const std::shared_ptr<const Skin>& skin) {
    // A new key is only remembered here. If the next draw brings the same key the look has held
    // still, and merging is worth its cost.
    if (!std::equal(key.begin(), key.end(), whole_.key.begin(), whole_.key.end())) {
        whole_.key.assign(key.begin(), key.end());
        whole_.made = false;
        whole_.keep.clear();
        return;
    }
    if (whole_.made && whole_.resource && whole_.resource->native) return;
    // Within a budget of texels read per frame, shared by every set: a board of fruits coming to rest
    // together is put together over a few frames.
    int64_t cost = 0;
    for (const Placed& p : placed) {
        // One run without a picture stops the merge, since the result would lack that part.
        if (p.run >= runs_.size() || !runs_[p.run].current.available) return;
        const Picture& picture = runs_[p.run].current.picture;
        cost += int64_t(picture.width) * picture.height;
    }
    FrameBudget& budget = WholeBudget();
    int64_t frame = RenderDevice::Get().frame();
    if (budget.frame != frame) budget = {frame, 0};
    // The first merge of a frame goes through whatever its size, or a large skeleton would wait
    // forever. After one of 100000 texels, another of 40000 waits, as 140000 exceeds the 131072
    // allowed.
    if (budget.used > 0 && budget.used + cost > kWholeBudget) return;
    budget.used += cost;
    // Held from here on because the key may contain raw attachment pointers: while the data lives,
    // no new attachment can take an old address and match by accident.
    whole_.keep = {data, skin};
    MakeWhole(placed);
}

void SkeletonPictures::MakeWhole(std::span<const Placed> placed) {
    // Cleared first and set again only at the very end, so each early return leaves Whole
    // answering null.
    whole_.made = false;
    if (placed.empty()) return;
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const Placed& p : placed) {
        const Picture& picture = runs_[p.run].current.picture;
        int px = int(std::lround(p.at.x)), py = int(std::lround(p.at.y));
        x0 = std::min(x0, px), y0 = std::min(y0, py);
        x1 = std::max(x1, px + picture.width), y1 = std::max(y1, py + picture.height);
    }
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    // Put together with colour times alpha, so that parts over clear texels blend as they do on the screen.
    auto& texels = ScratchTexels();
    texels.assign(size_t(w) * size_t(h), 0u);
    for (const Placed& p : placed) {
        const Picture& picture = runs_[p.run].current.picture;
        SDL_Texture* native = picture.texture.valid() ? picture.texture.resource()->native : nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        SDL_Rect area{0, 0, picture.width, picture.height};
        // Locking needs a streaming texture, which Store creates only for the software renderer;
        // elsewhere the merge ends here and the runs go on being drawn one by one.
        if (!native || SDL_LockTexture(native, &area, &pixels, &pitch) != 0) return;
        // Must round exactly as the box above did, or a row could land outside the buffer.
        int ox = int(std::lround(p.at.x)) - x0, oy = int(std::lround(p.at.y)) - y0;
        for (int y = 0; y < area.h; ++y) {
            // The pitch is in bytes and may exceed the row's own width, hence the step through a
            // byte pointer.
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch);
            uint32_t* out = texels.data() + size_t(oy + y) * size_t(w) + size_t(ox);
            for (int x = 0; x < area.w; ++x)
                if (row[x] >> 24) out[x] = UnderPremultiplied(row[x], out[x]);
        }
        SDL_UnlockTexture(native);
    }
    // The texture is blended with straight alpha, so the multiplied colours are divided out before
    // the upload.
    for (uint32_t& t : texels) t = Straight(t);
    if (!Store(whole_.resource, whole_.capacityWidth, whole_.capacityHeight, whole_.picture, texels.data(), w,
               h))
        return;
    whole_.picture.x = x0;
    whole_.picture.y = y0;
    whole_.made = true;
}

// The stamps reveal an attachment whose contents changed behind the same pointer. Only the
// caller's pointers are followed; those stored in the run may be out of date and are merely
// compared.
bool SkeletonPictures::SameParts(const Run& run, std::span<const Part> parts) const {
    if (run.parts.size() != parts.size()) return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!(run.parts[i] == parts[i]) || !(run.stamps[i] == AttachmentStamp::Of(*parts[i].attachment)))
            return false;
    return true;
}

// Keeps the run's texture, so that Store can reuse it if the new picture fits.
void SkeletonPictures::Adopt(Run& run, std::span<const Part> parts) {
    run.parts.assign(parts.begin(), parts.end());
    run.stamps.clear();
    run.shows = false;
    for (const Part& part : parts) {
        run.stamps.push_back(AttachmentStamp::Of(*part.attachment));
        Vector2 a, b;
        if (!LocalBounds(*part.attachment, a, b)) continue;
        // The first visible part starts the box and later ones widen it; with none visible, shows
        // stays false and Get answers Unavailable.
        run.lo = run.shows ? Vector2{std::min(run.lo.x, a.x), std::min(run.lo.y, a.y)} : a;
        run.hi = run.shows ? Vector2{std::max(run.hi.x, b.x), std::max(run.hi.y, b.y)} : b;
        run.shows = true;
    }
    run.made = false;
}

// The difference of the two matrices, applied to a corner, is how far that corner has moved.
// Corners are enough, because a linear map moves no point of the box further than its furthest
// corner.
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
    // The relative share takes over once a corner lies more than 62.5 pixels from the bone. At 100
    // pixels the tolerance is 0.8, so a move of 1.6 gives an error of 2.
    float tolerance = std::max(kTolerance, kRelativeTolerance * 2.0f * std::sqrt(size));
    return std::sqrt(worst) / tolerance;
}

SkeletonPictures::Result SkeletonPictures::Get(size_t index, std::span<const Part> parts,
                                               const Affine2D& linear, Vector2 origin, Vector2 target,
                                               const Picture*& picture, int64_t frame, bool* exact) {
    picture = nullptr;
    if (exact) *exact = true;
    if (runs_.size() <= index) runs_.resize(index + 1);
    Pair& pair = runs_[index];
    if (!SameParts(pair.current, parts)) {
        // The swap brings back the earlier parts if they match; otherwise the older of the two
        // runs is overwritten. Parts A, B, A find A's picture again, while a third set C replaces
        // the one used longer ago.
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
    // Tested before anything is painted, so runs off the target cost no texels.
    if (origin.x + hi.x < 0.0f || origin.y + hi.y < 0.0f || origin.x + lo.x > target.x ||
        origin.y + lo.y > target.y)
        return Result::Culled;
    bool live = run.resource && run.resource->native;  // the renderer may have been made again
    if (!run.made || !live) {
        // New parts or a lost texture leave nothing to show, so this ignores the budget and does
        // not count towards it. Make follows the pointers in run.parts, which is sound because
        // they equal the caller's by now.
        Make(run, linear);
    } else if (float error = Error(run, linear); error > 1.0f) {
        // Only moved: within the frame's budget, or when the old picture is too far off.
        FrameBudget& budget = Budget();
        if (budget.frame != frame) budget = {frame, 0};
        // The old picture's size serves as the estimate. With 90000 texels used, a 100 x 100 run
        // would reach 100000, above 98304, and keeps its old picture unless its error exceeds 3.
        int64_t cost = int64_t(run.picture.width) * run.picture.height;
        if (budget.used + cost <= kFrameBudget || error > kStaleLimit) {
            budget.used += cost;
            Make(run, linear);
        } else if (exact) {
            *exact = false;
        }
    }
    if (!run.available) return Result::Unavailable;
    // Points into runs_, so it holds only until a later Get grows the list or swaps this pair.
    picture = &run.picture;
    return Result::Ready;
}

void SkeletonPictures::Make(Run& run, const Affine2D& linear) {
    run.made = true;
    // Stays false on each early return below, which Get reports as Unavailable.
    run.available = false;
    // Without a translation, the picture does not depend on where the bone is, so a skeleton that
    // only slides needs no new one.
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
                // The exact box of a turned ellipse: radii 3 and 4 turned by 90 degrees give half
                // sizes 4 and 3.
                grow(item.centre, Vector2{std::sqrt(rx * rx * cs * cs + ry * ry * sn * sn),
                                          std::sqrt(rx * rx * sn * sn + ry * ry * cs * cs)} +
                                      Vector2{reach, reach});
                break;
            case SkeletonDrawShape::RoundedRect:
                // The box of the turned rectangle with square corners, which also holds the
                // rounded one.
                grow(item.centre, Vector2{rx * cs + ry * sn + reach, rx * sn + ry * cs + reach});
                break;
            default:
                for (uint32_t i = 0; i < item.pointCount; ++i) grow(list.PointsOf(item)[i], {reach, reach});
                break;
        }
    }
    // No item grew the box, so there is nothing to paint.
    if (lo.x > hi.x) return;
    // A box from -3.2 to 4.5 starts at texel -5 and is 11 wide.
    int ox = int(std::floor(lo.x)) - 1, oy = int(std::floor(lo.y)) - 1;
    int w = int(std::ceil(hi.x)) + 1 - ox, h = int(std::ceil(hi.y)) + 1 - oy;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    Vector2 shift{float(ox), float(oy)};
    // Moves the shapes so that the canvas starts at (0, 0). The shift is a whole number of pixels,
    // so edges keep their place within a texel; round items use the centre and the others the
    // points, so both move.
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

    if (!Store(run.resource, run.capacityWidth, run.capacityHeight, run.picture, texels.data(), w, h)) return;
    run.picture.x = ox;
    run.picture.y = oy;
    run.picture.width = w;
    run.picture.height = h;
    run.available = true;
    ++MadeCount();
}

}  // namespace Ombrix::Engine
