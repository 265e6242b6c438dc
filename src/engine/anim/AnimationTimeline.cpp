/*
 * Turns a track of time-sorted keys into one bone or slot property of a pose. Apply takes an
 * attachment straight from the key that KeyAt finds, and sends the other kinds through Sample,
 * which finds the key the same way, warps the fraction towards the next key with Ease and blends
 * the two. Only the pose passed in is written.
 */
#include "engine/anim/AnimationTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonData.h"

namespace Ombrix::Engine {

namespace {
// The curve's ends are fixed at 0 and 1, so the u^3 term drops out and s^3 stands with weight 1.
// With p1 = 0, p2 = 1, s = 0.5 it gives 0.375 + 0.125 = 0.5.
float Cubic(float p1, float p2, float s) {
    // Bezier from 0 to 1 with inner control values p1 and p2.
    float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}
}  // namespace

float AnimationTimeline::Ease(const TimelineKey& key, float t) {
    switch (key.curve) {
        case CurveKind::Linear:
            return t;
        case CurveKind::Stepped:
            // The key's own value holds until KeyAt moves on to the next key.
            return 0.0f;
        case CurveKind::Bezier: {
            // Find s with x(s) = t by bisection (x is monotonic for control x in [0, 1]), then return y(s).
            // 24 halvings, two at a time: the middle and both possible next middles are tried at once, which
            // picks the same intervals as one halving after the other in half the waiting.
            float x1 = std::clamp(key.bezier[0], 0.0f, 1.0f), x2 = std::clamp(key.bezier[2], 0.0f, 1.0f);
            float lo = 0.0f, hi = 1.0f;
            for (int i = 0; i < 24; i += 2) {
                float mid = 0.5f * (lo + hi);
                float left = 0.5f * (lo + mid), right = 0.5f * (mid + hi);
                // With x1 = x2 = 0 and t = 0.5, x(0.5) = 0.125 and x(0.75) = 0.42 both fall short,
                // so one round shrinks [0, 1] to [0.75, 1].
                bool upper = Cubic(x1, x2, mid) < t;
                bool leftUpper = Cubic(x1, x2, left) < t, rightUpper = Cubic(x1, x2, right) < t;
                float lo1 = upper ? mid : lo, hi1 = upper ? hi : mid;
                float next = upper ? right : left;
                bool nextUpper = upper ? rightUpper : leftUpper;
                lo = nextUpper ? next : lo1;
                hi = nextUpper ? hi1 : next;
            }
            // The y controls are not clamped, so the result can leave 0..1 and overshoot the next
            // key.
            return Cubic(key.bezier[1], key.bezier[3], 0.5f * (lo + hi));
        }
    }
    return t;
}

int AnimationTimeline::ValueCount() const {
    switch (kind) {
        case TimelineKind::Rotate:
            return 1;
        case TimelineKind::Translate:
        case TimelineKind::Scale:
            return 2;
        case TimelineKind::Color:
            return 4;
        case TimelineKind::Attachment:
            return 0;
    }
    return 0;
}

// Of several keys with the same time the last one wins. An empty list also gives 0, so callers
// test for that before they index.
size_t AnimationTimeline::KeyAt(float time) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const TimelineKey& key) { return t < key.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

std::array<float, 4> AnimationTimeline::Sample(float time) const {
    if (keys.empty()) return {};
    size_t i = KeyAt(time);
    const TimelineKey& key = keys[i];
    // Times outside the keyed range take the nearest end key unblended; nothing is extrapolated.
    if (i + 1 >= keys.size() || time <= key.time) return key.values;
    const TimelineKey& next = keys[i + 1];
    float span = next.time - key.time;
    float t = span > 0.0f ? (time - key.time) / span : 1.0f;
    float e = Ease(key, t);
    std::array<float, 4> out{};
    for (int v = 0; v < 4; ++v) out[v] = key.values[v] + (next.values[v] - key.values[v]) * e;
    return out;
}

void AnimationTimeline::Apply(SkeletonPose& pose, const SkeletonData& data, float time) const {
    if (keys.empty()) return;
    if (kind == TimelineKind::Attachment) {
        const TimelineKey& key = keys[KeyAt(time)];
        // The pose gets a pointer into this key, so `keys` must neither change nor go away while
        // the pose is in use.
        pose.slots[size_t(target)].attachment = key.hideAttachment ? nullptr : &key.attachment;
        return;
    }
    std::array<float, 4> v = Sample(time);
    if (kind == TimelineKind::Color) {
        pose.slots[size_t(target)].color = {v[0], v[1], v[2], v[3]};
        return;
    }
    // Values are built from the setup pose, not from what the pose holds, so applying the same
    // time twice gives the same bone. A setup scale of 2 with a factor of 0.5 gives 1.
    const BoneData& setup = data.bones[size_t(target)];
    BonePose& bone = pose.bones[size_t(target)];
    switch (kind) {
        case TimelineKind::Translate:
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
            break;
        case TimelineKind::Rotate:
            bone.rotation = setup.rotation + v[0];
            break;
        case TimelineKind::Scale:
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
            break;
        default:
            break;
    }
}

}  // namespace Ombrix::Engine
