#pragma once

#include <string>

// Animation names of the plate booster (skeletons/plate.json).
struct Plate_SkeletonData {
    // At rest.
    static inline const std::string idle = "idle";
    // When it strikes.
    static inline const std::string anim = "animation";
};
