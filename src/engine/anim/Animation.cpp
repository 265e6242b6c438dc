/*
 * Applies an animation's timelines in list order, and collects events from a window open at its
 * start, so consecutive windows never repeat one.
 */
#include "engine/anim/Animation.h"

namespace Ombrix::Engine {

void Animation::Apply(SkeletonPose& pose, const SkeletonData& data, float time) const {
    for (const AnimationTimeline& timeline : timelines) timeline.Apply(pose, data, time);
}

void Animation::CollectEvents(float lastTime, float time, std::vector<const AnimationEvent*>& out) const {
    for (const AnimationEvent& e : events)
        if (e.time > lastTime && e.time <= time) out.push_back(&e);
}

}  // namespace Ombrix::Engine
