#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Lose screen values. A member missing from its JSON reads as zero, false or empty.
struct LoseConfig {
    int32_t LevelStartShowInter = 0;
    int32_t LevelStartShowInterModeLevel = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LoseConfig, LevelStartShowInter, LevelStartShowInterModeLevel)
