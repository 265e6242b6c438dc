#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One line of a customer order: how many fruits of a kind. A member missing from its JSON reads as zero,
// false or empty.
struct AFruitOrder {
    int32_t idFruit = 0;
    int32_t number = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AFruitOrder, idFruit, number)
