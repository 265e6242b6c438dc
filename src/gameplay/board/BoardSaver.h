#pragma once

#include <cstdint>
#include <vector>

#include "data/FruitData.h"

class BoardFruits;
struct BoardSetup;

// The board in the player data: written when the app loses focus or closes, put back when a game of the
// same mode starts, cleared when a game ends.
class BoardSaver {
public:
    // More fruits than a full crate of the smallest kind holds, with room to spare.
    static constexpr size_t kMaxRestoredFruits = 400;

    BoardSaver(const BoardSetup& setup, BoardFruits& fruits) : setup_(setup), fruits_(fruits) {}

    // Writes the landed fruits, and in level mode the order's progress; an ended game clears the save.
    void SaveFruit(bool levelMode, bool gameEnded, const std::vector<int32_t>& orderProgress);
    void ClearDataSave(bool levelMode);
    // The saved board of the mode when it is one this container can hold; empty otherwise (logged).
    std::vector<Ombrix::SaveData::FruitData> SavedBoard(bool levelMode) const;
    // Puts `saved` back on the board, resting until they settle.
    void RestoreFruits(const std::vector<Ombrix::SaveData::FruitData>& saved);

private:
    bool Plausible(const std::vector<Ombrix::SaveData::FruitData>& saved) const;

    const BoardSetup& setup_;
    BoardFruits& fruits_;
};
