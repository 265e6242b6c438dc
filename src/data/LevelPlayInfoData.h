/*
 * Holds one level's counters as a save record: Fields pairs each JSON name with its member, and
 * the shared templates write and read the pairs in that order.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "data/SaveJson.h"

namespace Ombrix::SaveData {

// Play statistics of one level.
struct LevelPlayInfoData {
    int32_t levelId = 0;
    int32_t playCount = 0;
    int32_t victoryCount = 0;
    int32_t loseCount = 0;
    int32_t deadCount = 0;
    int32_t reviveCount = 0;
    int32_t skipCount = 0;
    int32_t replayCount = 0;
    int32_t score = 0;

    // Compares every member, including one added later.
    bool operator==(const LevelPlayInfoData&) const = default;

    static constexpr auto Fields() {
        using T = LevelPlayInfoData;
        // The names are the stored keys: after renaming one, older saves load that counter as 0.
        return std::make_tuple(MakeField("levelId", &T::levelId), MakeField("playCount", &T::playCount),
                               MakeField("victoryCount", &T::victoryCount),
                               MakeField("loseCount", &T::loseCount), MakeField("deadCount", &T::deadCount),
                               MakeField("reviveCount", &T::reviveCount),
                               MakeField("skipCount", &T::skipCount),
                               MakeField("replayCount", &T::replayCount), MakeField("score", &T::score));
    }
};

}  // namespace Ombrix::SaveData
