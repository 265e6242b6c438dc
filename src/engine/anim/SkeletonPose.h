#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SlotPose {
    Color color{};
    // Name of the shown attachment; null shows nothing. Points into skeleton data or the slot itself.
    const std::string* attachment = nullptr;
};

// The animated values of a skeleton: bone locals, slot colours and attachments. Animations are applied to
// poses, and poses are mixed, before the result goes to the skeleton.
struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;

    // out = from + (to - from) · alpha; rotations take the shorter way round; attachments come from `to`.
    static void Mix(const SkeletonPose& from, const SkeletonPose& to, float alpha, SkeletonPose& out);
};

}  // namespace Ombrix::Engine
