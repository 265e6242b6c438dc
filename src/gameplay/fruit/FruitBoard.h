#pragma once

#include "engine/core/Math.h"

class Fruit;

// What a fruit tells the board it is on, and the little it asks of it. The board fills it in when it takes
// the fruit from the pool.
class FruitBoard {
public:
    virtual ~FruitBoard() = default;

    // The fruit touched a fruit of another kind or the ground: it is on the board now.
    virtual void FruitLanded(Fruit& fruit) = 0;
    // A fruit that had landed left the board.
    virtual void FruitRemoved(Fruit& fruit) = 0;
    // Two fruits of one kind touched at `point`; both go back to the pool right after.
    virtual void FruitsMerged(Fruit& fruit, Fruit& other, Ombrix::Engine::Vector3 point) = 0;
    // The fruit came to rest over the dead line; the loss is already posted.
    virtual void FruitCrossedLine(Fruit& fruit) = 0;
    // The fruit's growing-in animation finished.
    virtual void FruitGrown(Fruit& fruit) = 0;
    // The fruit is taken off the board by a booster or a won level: the burst where it was.
    virtual void FruitCleared(Fruit& fruit) = 0;
    // The level is won: the fruit leaves the board for coins.
    virtual void ClearForVictory(Fruit& fruit) = 0;

    // World height of the dead line.
    virtual float DeadY() const = 0;
    virtual bool IsGameLost() const = 0;
    // The kind the destroy booster takes off, or -1.
    virtual int KindToDestroy() const = 0;
};
