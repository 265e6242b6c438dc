#pragma once

#include <cstdint>
#include <string>

#include "data/ItemResourceType.h"

// What a booster costs and what owning one means: a tap uses one (nothing while the kind is unlimited), a
// purchase spends its coin price, a rewarded ad pays the tuned number. Prices and ad rewards come from the
// tuning record ItemBoosterConfig.
class BoosterWallet {
public:
    enum class Tap { Used, Offer };

    // Unlimited: used, nothing spent. Some left: one spent. None: the offer is due.
    static Tap Spend(ItemResourceType type);
    static int32_t Price(ItemResourceType type);
    static int32_t AdReward(ItemResourceType type);
    static bool CanAfford(ItemResourceType type);
    // One booster for its price; false (nothing spent) when the coins do not cover it.
    static bool BuyWithCoins(ItemResourceType type);
    // The boosters a watched ad pays (and the day's ad count); returns the number paid.
    static int32_t PayAdReward(ItemResourceType type);
    // Rewarded booster ads allowed today (or unlimited).
    static bool CanWatchAd();
    // The analytics name of a booster ("Knife", "Fork", "Shuffle", "DestroyBaseFruit").
    static std::string Name(ItemResourceType type);
    static bool IsBooster(ItemResourceType type);
};
