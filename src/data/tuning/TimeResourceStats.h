#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Rules of one timed resource; itemResourceType holds the enumeration value. A member missing from its JSON
// reads as zero, false or empty.
struct TimeResourceStats {
    int32_t itemResourceType = 0;
    bool canUse = false;
    bool canRestoreValue = false;
    int32_t maxValue = 0;
    int32_t restoreValueOneTime = 0;
    int32_t restoreDuration = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TimeResourceStats, itemResourceType, canUse, canRestoreValue,
                                                maxValue, restoreValueOneTime, restoreDuration)
