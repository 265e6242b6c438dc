#pragma once

#include <cstdint>
#include <vector>

// The odds of the kinds dropped from the top, drawn one kind ahead from the tuned list.
class SpawnOdds {
public:
    // The tuned odds in use: entry i (from 1) gives kind L - i a chance of list[i - 1] + delta percent.
    std::vector<int32_t> listPercentRandomSpawnFruit;
    // The raise of every entry until the first loss.
    int32_t deltaPercent = 0;
    // The kind drawn last.
    int32_t value = 0;
    // The kind that comes after the aimed fruit.
    int32_t idNextFruit = 0;

    // Draws the kind after next, and returns the one drawn before it. Entries naming a kind beyond the
    // catalogue are passed over.
    int32_t FindIdFruitNextSpawn();
    // A new game starts from kind 0.
    void Reset() { idNextFruit = 0; }
};
