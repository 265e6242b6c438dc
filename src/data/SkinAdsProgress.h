/*
 * Holds one saved counter: how many ads were watched for one skin id, compared member by member
 * and exposed to the save code through `Fields()` as name and member pairs.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "data/SaveJson.h"

namespace Ombrix::SaveData {

// Ads watched towards a skin.
struct SkinAdsProgress {
    int32_t id = 0;
    int32_t currentProgress = 0;

    bool operator==(const SkinAdsProgress&) const = default;

    static constexpr auto Fields() {
        return std::make_tuple(MakeField("id", &SkinAdsProgress::id),
                               MakeField("currentProgress", &SkinAdsProgress::currentProgress));
    }
};

}  // namespace Ombrix::SaveData
