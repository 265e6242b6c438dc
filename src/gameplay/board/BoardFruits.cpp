/*
 * Takes fruits from the pool, ties them to the board and keeps the list of those that count as
 * being on it. Take does not list the fruit it returns; that needs a separate UpdateFruitList
 * call.
 */
#include "gameplay/board/BoardFruits.h"

#include <algorithm>

#include "gameplay/board/BoardGame.h"
#include "gameplay/board/BoardSetup.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitBoard.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::PoolingManager;

Fruit* BoardFruits::Take(Ombrix::ObjectPool::ePrefabPool kind, Vector3 position, float rotation) {
    if (!PoolingManager::IsInstanceValid()) return nullptr;
    auto* pooled = PoolingManager::Instance()->GetObject(kind, setup_.parentOfListFruit.Get(), position,
                                                         Vector3::One(), rotation);
    Fruit* fruit = pooled ? pooled->sceneObject()->GetComponent<Fruit>() : nullptr;
    if (!fruit) return nullptr;
    fruit->SetBoard(&board_);
    // A fruit made while a won level clears goes with the others.
    if (BoardGame* game = BoardGame::Current(); game && game->IsWon()) board_.ClearForVictory(*fruit);
    return fruit;
}

// Adding a listed fruit or removing an unlisted one changes nothing, so no fruit is listed twice
// through here. Removal shifts the later entries, so don't call it while iterating over fruitList.
void BoardFruits::UpdateFruitList(Fruit* fruit, bool isAddFruit) {
    auto it =
        std::find_if(fruitList.begin(), fruitList.end(), [fruit](const Ref<Fruit>& f) { return f == fruit; });
    if (isAddFruit) {
        if (it == fruitList.end()) fruitList.emplace_back(fruit);
    } else if (it != fruitList.end()) {
        fruitList.erase(it);
    }
}
