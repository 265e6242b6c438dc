#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/SkeletonPose.h"

namespace Ombrix::Engine {

class SkeletonData;

enum class TimelineKind { Translate, Rotate, Scale, Color, Attachment };
// How a key eases into the next one.
enum class CurveKind { Linear, Stepped, Bezier };

struct TimelineKey {
    float time = 0.0f;
    // Translate: x, y offsets; rotate: degrees added; scale: x, y factors; colour: r, g, b, a.
    std::array<float, 4> values{};
    CurveKind curve = CurveKind::Linear;
    // Bezier control points (x1, y1, x2, y2) of the unit square from this key to the next.
    std::array<float, 4> bezier{};
    // Attachment timelines: the name shown from this key on; empty with `hideAttachment` shows nothing.
    std::string attachment;
    bool hideAttachment = false;
};

// The values of one bone or slot property over time. Keys are sorted by time.
class AnimationTimeline {
public:
    TimelineKind kind = TimelineKind::Translate;
    int target = 0;  // bone index, or slot index for colour and attachment
    std::vector<TimelineKey> keys;

    // Writes the property's value at `time` into the pose. Bone values are relative to the setup pose:
    // offsets for translate and rotate, factors for scale. Before the first key the first key holds.
    void Apply(SkeletonPose& pose, const SkeletonData& data, float time) const;
    // The interpolated key values at `time` (the first `ValueCount()` are meaningful).
    std::array<float, 4> Sample(float time) const;
    int ValueCount() const;

    // The eased fraction (0..1) of the way from `key` to the next key after a linear fraction `t`.
    static float Ease(const TimelineKey& key, float t);

private:
    // Index of the last key at or before `time` (0 when time is before the first key).
    size_t KeyAt(float time) const;
};

}  // namespace Ombrix::Engine
