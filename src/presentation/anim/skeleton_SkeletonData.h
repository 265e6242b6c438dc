#pragma once

#include <string>

// Animation names of the loading character (skeletons/loading.json).
struct skeleton_SkeletonData {
    // While loading.
    static inline const std::string idle_anim = "idle";
    // When loading is done.
    static inline const std::string ready_anim = "ready";
};
