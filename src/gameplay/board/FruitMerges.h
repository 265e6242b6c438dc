#pragma once

#include "engine/core/Math.h"

class Fruit;
class BoardFruits;
class ComboPraise;
class LevelOrders;
struct BoardStats;

// Two fruits of one kind met: the next kind appears where they touched, with its blast, sound, burst and
// combo, the points go to the game and, in level mode, the new fruit counts toward the order. Two
// watermelons simply vanish.
class FruitMerges {
public:
    FruitMerges(BoardFruits& fruits, ComboPraise& combo, LevelOrders& orders, BoardStats& stats)
        : fruits_(fruits), combo_(combo), orders_(orders), stats_(stats) {}

    // `fruit`'s contact report came first; both go back to the pool after this.
    void Merge(Fruit& fruit, Fruit& other, Ombrix::Engine::Vector3 positionContact);

    // Points for making a fruit of `kind` by a merge.
    static int PointsFor(int kind) { return kind * (kind + 1) / 2; }

private:
    BoardFruits& fruits_;
    ComboPraise& combo_;
    LevelOrders& orders_;
    BoardStats& stats_;
};
