/*
 * Pops one fruit of a won board and pays for it. Clear starts a routine on the fruit, which waits,
 * plays the feedback, shows and credits the coins, tells the board and then destroys the fruit.
 */
#include "gameplay/level/VictoryClearance.h"

#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitBoard.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Audio::eSoundName;
using Ombrix::Audio::HapticType;
using Ombrix::ObjectPool::BasePooling;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::PoolingManager;

namespace {

Routine VictoryClear(Fruit* fruit, float delay) {
    co_await WaitForSeconds{delay};
    GameFeedback::Shot(Fruit::PopFor(fruit->id + 1));
    GameFeedback::Vibrate(HapticType::Sort);
    GameFeedback::Shot(eSoundName::CollectCoin, 0.3f);
    // Kinds 0 and 1 pay 1 coin, and kind 5 pays 5.
    int coins = VictoryClearance::CoinsFor(fruit->id);
    Vector3 at = fruit->transform()->position();
    // The effect is only for show: with no pool or no free object the coins are still credited
    // below.
    if (PoolingManager::IsInstanceValid())
        if (BasePooling* pooled =
                PoolingManager::Instance()->GetObject(ePrefabPool::CoinEffect, nullptr, at)) {
            if (auto* text = pooled->sceneObject()->GetComponent<CoinEffect>()) text->SetText(coins);
            pooled->Disable(2.0f);
        }
    if (GameData::IsInstanceValid()) GameData::Instance()->AddCurrency(ItemResourceType::Coin, coins);
    // The board is told before DestroyFruit, while the fruit is still in place.
    if (FruitBoard* board = fruit->Board()) board->FruitCleared(*fruit);
    fruit->DestroyFruit();
}

}  // namespace

void VictoryClearance::Clear(Fruit& fruit) {
    // An inactive fruit is skipped and pays nothing.
    if (!fruit.sceneObject()->activeInHierarchy()) return;
    fruit.StartRoutine(VictoryClear(&fruit, Random::Range(0.2f, 1.0f)));
}
