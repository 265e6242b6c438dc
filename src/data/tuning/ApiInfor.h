#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Ads pacing and placement values. A member missing from its JSON reads as zero, false or empty.
struct ApiInfor {
    bool IsEnableDebug = false;
    bool UseGDPR = false;
    float InterstitialInterval = 0.0f;
    float TimeLoading = 0.0f;
    int32_t LevelStartShowInter = 0;
    int32_t LevelStartShowInterModeLevel = 0;
    int32_t LevelStartShowBanner = 0;
    int32_t LevelStartShowNative = 0;
    int32_t BannerSizeId = 0;
    int32_t BannerPosition = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ApiInfor, IsEnableDebug, UseGDPR, InterstitialInterval,
                                                TimeLoading, LevelStartShowInter,
                                                LevelStartShowInterModeLevel, LevelStartShowBanner,
                                                LevelStartShowNative, BannerSizeId, BannerPosition)
