#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Rewarded-ad coin amount and daily ad limits. A member missing from its JSON reads as zero, false or empty.
struct IAPConfig {
    int32_t CoinAdsAmount = 0;
    int32_t LimitAdsCoinAdsAmount = 0;
    int32_t LimitAdsItemBoosterAmount = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IAPConfig, CoinAdsAmount, LimitAdsCoinAdsAmount,
                                                LimitAdsItemBoosterAmount)
