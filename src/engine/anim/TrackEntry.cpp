/*
 * Works out where in its animation an entry stands: negative track time counts as 0, and 5 s into
 * a 2 s animation reads 1 s when looping, 2 s otherwise.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"

namespace Ombrix::Engine {

bool TrackEntry::IsEmptyAnimation() const {
    return animation_ == &AnimationState::EmptyAnimation();
}

float TrackEntry::AnimationTime() const {
    float duration = Duration();
    if (duration <= 0.0f) return 0.0f;
    float t = std::max(0.0f, trackTime_);
    return loop ? std::fmod(t, duration) : std::min(t, duration);
}

}  // namespace Ombrix::Engine
