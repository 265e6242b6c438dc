#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "data/tuning/AFruitOrder.h"

// The order of one level-mode level. A member missing from its JSON reads as zero, false or empty.
struct FruitOrder {
    std::string level;
    std::vector<AFruitOrder> listFruitOrder;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FruitOrder, level, listFruitOrder)
