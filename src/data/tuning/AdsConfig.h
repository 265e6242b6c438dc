/*
 * Plain switches and level numbers for ad placement, filled from JSON by the nlohmann macro below
 * the struct. Nothing here applies them; readers compare the values themselves.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Where interstitials and rewarded offers appear. A member missing from its JSON reads as zero, false or
// empty.
struct AdsConfig {
    bool IsShowInterInNewFruitPopup = false;
    bool IsShowRewardInNewFruitPopup = false;
    int32_t IdFruitToShowPopupNewFruit = 0;
    int32_t LevelShowInterSettingBackHome = 0;
    int32_t LevelShowInterSettingBackHomeModeLevel = 0;
    int32_t LevelShowInterSettingReplay = 0;
    int32_t LevelShowInterSettingReplayModeLevel = 0;
};

// A new field must be listed here too, or it is neither read nor written. A member that is present
// with the wrong type throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsConfig, IsShowInterInNewFruitPopup,
                                                IsShowRewardInNewFruitPopup, IdFruitToShowPopupNewFruit,
                                                LevelShowInterSettingBackHome,
                                                LevelShowInterSettingBackHomeModeLevel,
                                                LevelShowInterSettingReplay,
                                                LevelShowInterSettingReplayModeLevel)
