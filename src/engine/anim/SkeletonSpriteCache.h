#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/anim/SkeletonAttachment.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

// What a cached picture of an attachment was made from, checked on each use: an attachment freed and another
// made at the same address must not reuse its picture.
struct AttachmentStamp {
    AttachmentShape shape = AttachmentShape::Circle;
    size_t points = 0;
    Vector2 first, last;
    Color fill, stroke;
    float strokeWidth = 0.0f;
    bool closed = false;
    bool operator==(const AttachmentStamp&) const = default;
    static AttachmentStamp Of(const SkeletonAttachment& a);
};

// Anti-aliased pictures of skeleton attachments (polygons, arcs, lines), made once per size step and drawn
// as turned, stretched images: however the bones move, a shape costs one image copy. Sizes go up in steps
// of a quarter octave, so a picture is drawn at most a fifth smaller than it was made.
class SkeletonSpriteCache {
public:
    struct Sprite {
        Image image;     // straight alpha, top row at the attachment's up
        Vector2 centre;  // of the picture, in attachment units
        Vector2 size;    // attachment units covered by the whole picture
        float texelsPerUnit = 1.0f;
        // The picture on the renderer, uploaded on first use.
        const Texture& texture() const {
            if (!texture_) texture_ = Texture::FromImage(image);
            return texture_;
        }

    private:
        mutable Texture texture_;
    };

    static constexpr int kStepsPerOctave = 4;
    // Largest side of a picture in texels; bigger shapes are drawn as triangles.
    static constexpr int kMaxSide = 1024;
    // Texels kept at most; pictures unused in the last frame are dropped beyond it.
    static constexpr int64_t kTexelBudget = 6 * 1024 * 1024;

    static SkeletonSpriteCache& Get();

    // The picture of `attachment` for at least `texelsPerUnit` (output pixels per attachment unit); null
    // when it would be too large or the shape draws nothing.
    const Sprite* Find(const SkeletonAttachment& attachment, float texelsPerUnit, int64_t frame);
    // Drops pictures not used since `frame` while over the budget.
    void Trim(int64_t frame);
    void Clear();
    size_t count() const { return entries_.size(); }
    int64_t texels() const { return texels_; }
    // Pictures made since start (for measuring).
    int64_t made() const { return made_; }

    static int StepFor(float texelsPerUnit);
    static float ScaleOf(int step);

private:
    struct Key {
        const SkeletonAttachment* attachment;
        int step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.attachment) * 31u ^ std::hash<int>()(k.step);
        }
    };
    struct Entry {
        Sprite sprite;
        AttachmentStamp stamp;
        bool empty = false;
        int64_t lastUsed = 0;
        int64_t texels = 0;
    };

    Entry Make(const SkeletonAttachment& attachment, int step);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    int64_t texels_ = 0;
    int64_t made_ = 0;
};

}  // namespace Ombrix::Engine
