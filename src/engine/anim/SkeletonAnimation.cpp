/*
 * Advances the skeleton by the frame's Time::deltaTime through the inherited UpdateOnFrame.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Time.h"

namespace Ombrix::Engine {

void SkeletonAnimation::Update() {
    UpdateOnFrame(Time::deltaTime);
}

}  // namespace Ombrix::Engine
