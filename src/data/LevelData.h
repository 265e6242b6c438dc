#pragma once

#include <string>
#include <vector>

#include "data/tuning/FruitOrder.h"

// The level-mode level list that ships with the game: one order per level, in level order.
struct LevelData {
    static constexpr const char* kContentPath = "LevelData.json";

    std::vector<FruitOrder> listLevelDataFruit;

    int Count() const { return int(listLevelDataFruit.size()); }

    // Reads {"listLevelDataFruit": [...]} from content; a missing or malformed file is logged and gives an
    // empty list.
    static LevelData Load(const std::string& path = kContentPath);
};
