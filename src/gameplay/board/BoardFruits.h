#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "presentation/pooling/ePrefabPool.h"

class Fruit;
class FruitBoard;
struct BoardSetup;

// The fruits on the board: those that have landed, and the taking of new ones from the pool.
class BoardFruits {
public:
    BoardFruits(const BoardSetup& setup, FruitBoard& board) : setup_(setup), board_(board) {}

    std::vector<Ombrix::Engine::Ref<Fruit>> fruitList;

    // A fruit of the template `kind` from the pool, under the board's fruits and reporting to the board;
    // null when the pool has none.
    Fruit* Take(Ombrix::ObjectPool::ePrefabPool kind, Ombrix::Engine::Vector3 position,
                float rotation = 0.0f);
    void UpdateFruitList(Fruit* fruit, bool isAddFruit);

private:
    const BoardSetup& setup_;
    FruitBoard& board_;
};
