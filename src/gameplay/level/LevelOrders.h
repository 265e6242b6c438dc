#pragma once

#include <cstdint>
#include <vector>

#include "data/LevelData.h"
#include "engine/core/Math.h"

// Level mode's customer order: per entry of the current level's order, the fruits made so far.
class LevelOrders {
public:
    // Saved with the level board.
    std::vector<int32_t> listCompleteFruit;

    // The entries of the current level's order; empty without one.
    static std::vector<AFruitOrder> CurrentOrder();

    // Fresh progress for the current level's order.
    void InitListCompleteMissionFruit();
    // Restored progress, padded with zeros to the order's length.
    void SetProgress(std::vector<int32_t> progress);
    // A merge made a fruit of `idFruit` at `position`.
    void CheckFruitMission(int32_t, Ombrix::Engine::Vector3) {}
};
