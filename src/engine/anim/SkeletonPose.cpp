/*
 * Blends two poses into a third, bone by bone and slot by slot, sending angles in degrees through
 * a helper that picks the turn of at most half a circle.
 */
#include "engine/anim/SkeletonPose.h"

#include <cmath>

namespace Ombrix::Engine {

namespace {
float ShortestDelta(float from, float to) {
    float delta = to - from;
    if (delta >= -180.0f && delta <= 180.0f) return delta;  // what the rest gives, without the fmod
    // From 350 to 10 the difference is -340, which fmod keeps and the last step turns into +20.
    delta = std::fmod(delta, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}
}  // namespace

void SkeletonPose::Mix(const SkeletonPose& from, const SkeletonPose& to, float alpha, SkeletonPose& out) {
    // Sizes come from `to`, so `from` needs at least as many bones and slots.
    out.bones.resize(to.bones.size());
    out.slots.resize(to.slots.size());
    for (size_t i = 0; i < to.bones.size(); ++i) {
        const BonePose& f = from.bones[i];
        const BonePose& t = to.bones[i];
        BonePose& o = out.bones[i];
        o.x = f.x + (t.x - f.x) * alpha;
        o.y = f.y + (t.y - f.y) * alpha;
        // The sum is not wrapped: 350 to 10 at alpha 0.5 gives 360.
        o.rotation = f.rotation + ShortestDelta(f.rotation, t.rotation) * alpha;
        o.scaleX = f.scaleX + (t.scaleX - f.scaleX) * alpha;
        o.scaleY = f.scaleY + (t.scaleY - f.scaleY) * alpha;
    }
    for (size_t i = 0; i < to.slots.size(); ++i) {
        out.slots[i].color = Color::Lerp(from.slots[i].color, to.slots[i].color, alpha);
        out.slots[i].attachment = to.slots[i].attachment;
    }
}

}  // namespace Ombrix::Engine
