#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Skin prices. A member missing from its JSON reads as zero, false or empty.
struct SkinConfig {
    std::vector<int32_t> ListPriceCoin;
    bool UnlockSkinThemeWithAds = false;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SkinConfig, ListPriceCoin, UnlockSkinThemeWithAds)
