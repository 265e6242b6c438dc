#pragma once

#include <string>

// Animation names of the board mascot (skeletons/mascot.json).
struct mascot_SkeletonData {
    // At game start, after a level reset and after each drop.
    static inline const std::string idle_anim = "idle";
    // When a fruit is dropped.
    static inline const std::string drop_anim = "drop";
    static inline const std::string die_anim = "die";
};
