#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Play values: spawn odds, combo coins, first-open mode. A member missing from its JSON reads as zero, false
// or empty.
struct GameRemote {
    bool ShowMoregameVictory = false;
    std::vector<int32_t> ListPercentRandomSpawnFruit;
    int32_t PercentIncreaseRandomFruitFirstTime = 0;
    std::vector<int32_t> ListLevelShowPopupNewMode;
    int32_t FirstOpenPlayMode = 0;
    float CoinEarnCombo = 0.0f;
    float CoinEarnEndLevel = 0.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameRemote, ShowMoregameVictory, ListPercentRandomSpawnFruit,
                                                PercentIncreaseRandomFruitFirstTime,
                                                ListLevelShowPopupNewMode, FirstOpenPlayMode, CoinEarnCombo,
                                                CoinEarnEndLevel)
