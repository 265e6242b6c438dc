#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "data/tuning/FruitOrder.h"

// The level-mode level list. A member missing from its JSON reads as zero, false or empty.
struct LevelDataRemote {
    std::vector<FruitOrder> listLevelDataFruit;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelDataRemote, listLevelDataFruit)
