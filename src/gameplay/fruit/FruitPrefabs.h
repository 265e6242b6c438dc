#pragma once

#include "gameplay/fruit/FruitInfo.h"

// Registers the fruit body templates ("Pool/Fruit0" ...) that the pool's table names.
class FruitPrefabs {
public:
    static void Register(const FruitInfo& info);
    // Resource path of a kind's template.
    static std::string PathOf(int id);
};
