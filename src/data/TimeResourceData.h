/*
 * Holds the saved time texts of one timed resource: a last and next pair for normal running, and a
 * second pair beside the `isUnlimited` flag. The texts are kept as they are, with no parsing here.
 */
#pragma once

#include <string>
#include <tuple>

#include "data/ItemResourceType.h"
#include "data/SaveJson.h"

namespace Ombrix::SaveData {

// The stored clocks of one timed resource, as date-time texts.
struct TimeResourceData {
    ItemResourceType itemResourceType = ItemResourceType::None;
    std::string lastTime;
    std::string nextTime;
    bool isUnlimited = false;
    std::string lastTimeUnlimited;
    std::string nextTimeUnlimited;

    bool operator==(const TimeResourceData&) const = default;

    static constexpr auto Fields() {
        using T = TimeResourceData;
        // Ties each member to its saved name; a new member takes part in the comparison by itself
        // but must be added here by hand.
        return std::make_tuple(MakeField("itemResourceType", &T::itemResourceType),
                               MakeField("lastTime", &T::lastTime), MakeField("nextTime", &T::nextTime),
                               MakeField("isUnlimited", &T::isUnlimited),
                               MakeField("lastTimeUnlimited", &T::lastTimeUnlimited),
                               MakeField("nextTimeUnlimited", &T::nextTimeUnlimited));
    }
};

}  // namespace Ombrix::SaveData
