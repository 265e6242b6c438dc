/*
 * Paints a skeleton attachment once into an image at a stepped scale and hands the same image out
 * again while its stamp still matches. Find rounds the wanted scale up to a step, looks up the
 * attachment's address and step, checks the stamp and calls Make when nothing fits. Trim compares
 * its frame number with the one Find stored and drops the longest unused pictures first, while
 * texels_ follows every insert and erase. A Sprite pointer lasts until its entry is erased.
 */
#include "engine/anim/SkeletonSpriteCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/MeshRaster.h"
#include "engine/anim/SkeletonDrawList.h"
#include "engine/anim/SkeletonMesher.h"

namespace Ombrix::Engine {

namespace {
constexpr int kMargin = 2;  // clear texels around a picture, for the soft edge and filtering
}

SkeletonSpriteCache& SkeletonSpriteCache::Get() {
    static SkeletonSpriteCache cache;
    return cache;
}

int SkeletonSpriteCache::StepFor(float texelsPerUnit) {
    // For 1.5 texels per unit, log2 times 4 is about 2.34, so the step is 3 and its scale about
    // 1.68. The small subtraction keeps rounding error from pushing an exact step up by one.
    return int(std::ceil(std::log2(std::max(texelsPerUnit, 1e-3f)) * kStepsPerOctave - 1e-4f));
}

float SkeletonSpriteCache::ScaleOf(int step) {
    return std::exp2(float(step) / kStepsPerOctave);
}

AttachmentStamp AttachmentStamp::Of(const SkeletonAttachment& a) {
    AttachmentStamp s{a.shape, a.points.size(), {}, {}, a.fill, a.stroke, a.strokeWidth, a.closed};
    if (!a.points.empty()) {
        s.first = a.points.front();
        s.last = a.points.back();
    } else {
        s.first = a.centre;
        s.last = a.radii;
    }
    return s;
}

const SkeletonSpriteCache::Sprite* SkeletonSpriteCache::Find(const SkeletonAttachment& attachment,
                                                             float texelsPerUnit, int64_t frame) {
    // The negated test also turns NaN away.
    if (!(texelsPerUnit > 0.0f) || !std::isfinite(texelsPerUnit)) return nullptr;
    Key key{&attachment, StepFor(texelsPerUnit)};
    auto it = entries_.find(key);
    if (it != entries_.end() && !(it->second.stamp == AttachmentStamp::Of(attachment))) {
        texels_ -= it->second.texels;
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry made = Make(attachment, key.step);
        texels_ += made.texels;
        it = entries_.emplace(key, std::move(made)).first;
    }
    it->second.lastUsed = frame;
    // Shapes that gave no picture stay cached as empty, so they are not tried again at this step.
    return it->second.empty ? nullptr : &it->second.sprite;
}

SkeletonSpriteCache::Entry SkeletonSpriteCache::Make(const SkeletonAttachment& att, int step) {
    Entry entry;
    entry.stamp = AttachmentStamp::Of(att);
    entry.empty = true;
    if (!att.HasFill() && !att.HasStroke()) return entry;
    float k = ScaleOf(step);

    // Bounds in attachment units, with room for the outline (lengthened at sharp corners) and the soft rim.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    float reach = att.HasStroke() ? att.strokeWidth * 0.5f : 0.0f;
    if (!att.points.empty()) {
        for (Vector2 p : att.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        reach *= 2.9f;
    } else {
        float r = att.shape == AttachmentShape::RoundedRect ? att.radii.Length()
                                                            : std::max(att.radii.x, att.radii.y);
        lo = att.centre - Vector2{r, r};
        hi = att.centre + Vector2{r, r};
    }
    if (lo.x > hi.x) return entry;
    lo = lo - Vector2{reach, reach};
    hi = hi + Vector2{reach, reach};
    // A width of 10 units at k = 2 gives 20 texels plus 4 of margin, so 24 texels covering 12
    // units.
    int w = int(std::ceil((hi.x - lo.x) * k)) + 2 * kMargin;
    int h = int(std::ceil((hi.y - lo.y) * k)) + 2 * kMargin;
    if (w > kMaxSide || h > kMaxSide) return entry;
    float x0 = lo.x - kMargin / k, y1 = hi.y + kMargin / k;

    // The shape as soft-edged triangles in texels (y down), painted once.
    SkeletonDrawList list;
    // Maps x to (x - x0) * k and y to (y1 - y) * k, so the left and upper bounds land kMargin
    // texels in.
    list.Append(att, Affine2D{k, 0.0f, 0.0f, -k, -x0 * k, y1 * k}, Color::White(), 0);
    if (list.items.empty()) return entry;
    SkeletonMesher mesher;
    mesher.feather = 1.0f;
    mesher.tolerance = 0.1f;
    mesher.Add(list);
    MeshRaster raster(w, h);
    raster.Draw(mesher);
    entry.sprite.image = raster.ToImage();
    entry.sprite.texelsPerUnit = k;
    entry.sprite.size = {w / k, h / k};
    // Rounding up can add space on the right and at the bottom only, so the centre comes from the
    // picture's size, not from the middle of the bounds.
    entry.sprite.centre = {x0 + entry.sprite.size.x * 0.5f, y1 - entry.sprite.size.y * 0.5f};
    entry.texels = int64_t(w) * h;
    entry.empty = false;
    ++made_;
    return entry;
}

void SkeletonSpriteCache::Trim(int64_t frame) {
    if (texels_ <= kTexelBudget) return;
    std::vector<std::pair<int64_t, Key>> unused;
    for (const auto& [key, entry] : entries_)
        if (entry.lastUsed < frame) unused.push_back({entry.lastUsed, key});
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : unused) {
        // Stopping at three quarters leaves room before the next trim. Pictures used in `frame`
        // were not collected, so the total can stay above the budget.
        if (texels_ <= kTexelBudget * 3 / 4) break;
        auto it = entries_.find(key);
        texels_ -= it->second.texels;
        entries_.erase(it);
    }
}

void SkeletonSpriteCache::Clear() {
    entries_.clear();
    texels_ = 0;
}

}  // namespace Ombrix::Engine
