#pragma once

#include <cstdint>

// What the boosters in use change on the board.
struct BoosterState {
    bool isUseItemPlate = false;    // the fork takes the touch
    bool isUseItemShuffle = false;  // the board is being shaken
    bool isUseItemKnife = false;    // the knife waits under the cloud
    int32_t idFruitDestroyWithItem = -1;
};
