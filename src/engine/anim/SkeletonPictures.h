#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/anim/SkeletonAttachment.h"
#include "engine/anim/SkeletonSpriteCache.h"
#include "engine/core/Affine2D.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

struct TextureResource;
class SkeletonData;
class Skin;

// The finished pictures of one skeleton's runs of slots (consecutive slots on one bone) exactly as they show
// on the target: turned, stretched and coloured on the CPU, then drawn as plain one-to-one image copies.
// Made for the software renderer, whose turned or stretched copies cost many times a plain one on every
// draw. A run's picture is made again only when its parts change or its bone turns or stretches enough to
// move the run's edge by more than the tolerance (half a pixel, or a little more on large runs); a resting
// skeleton costs copies only. Pictures of runs that only moved are made again within a budget of texels
// per frame, shared by every set; past it a run keeps its last picture for a while.
class SkeletonPictures {
public:
    struct Part {
        const SkeletonAttachment* attachment = nullptr;
        Color32 color;  // the slot's colour; multiplies the attachment's own
        bool operator==(const Part&) const = default;
    };
    struct Picture {
        Texture texture;
        int x = 0, y = 0;  // top-left texel, in output pixels from the bone's origin
        int width = 0, height = 0;
    };

    static constexpr int kMaxSide = 2048;
    // Placement error allowed: this many pixels, or this share of the run's size when larger.
    static constexpr float kTolerance = 0.5f;
    static constexpr float kRelativeTolerance = 0.004f;
    // Texels per frame for runs that only moved; a run that moved by more than `kStaleLimit` tolerances
    // is made again past the budget.
    static constexpr int64_t kFrameBudget = 96 * 1024;
    static constexpr float kStaleLimit = 3.0f;
    // Texels of run pictures read per frame to put skeletons at rest together into one picture.
    static constexpr int64_t kWholeBudget = 128 * 1024;

    SkeletonPictures();
    ~SkeletonPictures();
    SkeletonPictures(const SkeletonPictures&) = delete;
    SkeletonPictures& operator=(const SkeletonPictures&) = delete;

    enum class Result { Ready, Culled, Unavailable };
    // Frame number for the budget.
    // The picture of run `index` with these parts, placed by `linear` (output pixels per attachment unit,
    // y down) at `origin` (output pixels). Culled when it lies outside [0, target]; unavailable when it
    // would be too large, shows nothing or there is no renderer.
    // `exact` tells whether the picture was made for this placement (not one kept past the budget).
    Result Get(size_t index, std::span<const Part> parts, const Affine2D& linear, Vector2 origin,
               Vector2 target, const Picture*& picture, int64_t frame, bool* exact = nullptr);

    // The whole skeleton as one picture, for a skeleton that looks the same frame after frame (a fruit at
    // rest): one copy instead of one per run. `key` says everything the look depends on; it may hold raw
    // pointers to attachments of `keep`, which stay alive while the picture is kept.
    struct Placed {
        size_t run;  // the index given to Get
        Vector2 at;  // top-left, output pixels
    };
    // The picture for `key`, when made; else null.
    const Picture* Whole(std::span<const uint32_t> key);
    // After a draw of the runs in `placed` (bottom first) for `key`: on the second such draw in a row the
    // runs are put together into one picture (when their texels can be read).
    void Drew(std::span<const uint32_t> key, std::span<const Placed> placed,
              const std::shared_ptr<const SkeletonData>& data, const std::shared_ptr<const Skin>& skin);
    void Clear();
    size_t runCount() const { return runs_.size(); }
    int64_t texels() const;

    // Pictures made by every set since start (for measuring).
    static int64_t made();
    // Extent of an attachment around its bone, in attachment units, outline included; false when it shows
    // nothing.
    static bool LocalBounds(const SkeletonAttachment& attachment, Vector2& lo, Vector2& hi);

private:
    struct Run {
        std::vector<Part> parts;
        std::vector<AttachmentStamp> stamps;
        Vector2 lo, hi;  // attachment units
        bool shows = false;
        Affine2D linear;  // the picture was made for
        bool made = false;
        bool available = false;
        Picture picture;
        std::shared_ptr<TextureResource> resource;
        int capacityWidth = 0, capacityHeight = 0;
    };

    bool SameParts(const Run& run, std::span<const Part> parts) const;
    void Adopt(Run& run, std::span<const Part> parts);
    // Largest distance a corner of the run's box moves from where its picture put it, over the tolerance.
    float Error(const Run& run, const Affine2D& linear) const;
    void Make(Run& run, const Affine2D& linear);

    // Each run's picture and the one before it with other parts: blinks and mouths that switch back and
    // forth find their picture made.
    struct Pair {
        Run current;
        Run previous;
    };
    std::vector<Pair> runs_;

    struct WholePicture {
        std::vector<uint32_t> key;
        bool made = false;
        Picture picture;  // x, y: top-left, output pixels
        std::shared_ptr<TextureResource> resource;
        int capacityWidth = 0, capacityHeight = 0;
        std::vector<std::shared_ptr<const void>> keep;
    };
    WholePicture whole_;
    void MakeWhole(std::span<const Placed> placed);
};

}  // namespace Ombrix::Engine
