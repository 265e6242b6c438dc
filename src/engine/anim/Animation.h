#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationTimeline.h"

namespace Ombrix::Engine {

// A named moment inside an animation, reported to listeners when playback passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// A named set of timelines with a duration in seconds. Immutable once loaded.
class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationTimeline> timelines;
    std::vector<AnimationEvent> events;  // sorted by time

    // Writes every timeline's value at `time` (seconds into the animation) into the pose.
    void Apply(SkeletonPose& pose, const SkeletonData& data, float time) const;
    // Events with lastTime < time <= `time`, in order, into `out`.
    void CollectEvents(float lastTime, float time, std::vector<const AnimationEvent*>& out) const;
};

}  // namespace Ombrix::Engine
