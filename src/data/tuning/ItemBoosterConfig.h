#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Booster prices and ad rewards. A member missing from its JSON reads as zero, false or empty.
struct ItemBoosterConfig {
    int32_t KnifeRewardAdsAmount = 0;
    int32_t ForkRewardAdsAmount = 0;
    int32_t ShuffleRewardAdsAmount = 0;
    int32_t DestroyBaseFruitRewardAdsAmount = 0;
    int32_t PriceItemKnife = 0;
    int32_t PriceItemFork = 0;
    int32_t PriceItemShuffer = 0;
    int32_t PriceItemDestroyType = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemBoosterConfig, KnifeRewardAdsAmount, ForkRewardAdsAmount,
                                                ShuffleRewardAdsAmount, DestroyBaseFruitRewardAdsAmount,
                                                PriceItemKnife, PriceItemFork, PriceItemShuffer,
                                                PriceItemDestroyType)
