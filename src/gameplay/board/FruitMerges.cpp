/*
 * Replaces two equal fruits by one of the next kind and passes the result on to the statistics,
 * combo display, score and order. Merge reads both fruits but does not remove them itself.
 */
#include "gameplay/board/FruitMerges.h"

#include <algorithm>

#include "gameplay/GameFeedback.h"
#include "gameplay/board/BoardFruits.h"
#include "gameplay/board/BoardGame.h"
#include "gameplay/board/BoardStats.h"
#include "gameplay/board/ComboPraise.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/level/LevelOrders.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;

void FruitMerges::Merge(Fruit& fruit, Fruit& other, Vector3 positionContact) {
    const FruitInfo& catalog = FruitCatalog();
    const int n = fruit.id + 1;
    // With 11 kinds, two fruits of id 10 give n = 11, so the last kind ends here without points,
    // combo or statistics.
    if (n >= catalog.Count()) return;
    GameFeedback::Shot(Fruit::PopFor(n));
    stats_.CountMerge(n);
    if (!Ombrix::ObjectPool::PoolingManager::IsInstanceValid()) return;
    if (Fruit* next = fruits_.Take(catalog.listInfoFruit[size_t(n)].typePrefab, positionContact)) {
        next->SetStart();
        next->isFruitCurentSpawnInTop = false;
        next->SetStatic(false);
        next->EffectStart();
        next->SetEmotion(Fruit::TypeEmotion::Idle);
        next->MergeBlast();
        // The longer chain goes on: counts 0 and 2 make 3. Two fruits at 0 make 1, too short for
        // AddCombo.
        next->indexCombo = std::max(fruit.indexCombo, other.indexCombo) + 1;
        BoardGame* game = BoardGame::Current();
        if (next->indexCombo >= 2)
            combo_.AddCombo(next->indexCombo, positionContact, game && game->IsLevelMode());
    }
    if (fruit.info) combo_.ShowVfxCombo(positionContact, fruit.info->scaleEffect);
    GameFeedback::Vibrate(Ombrix::Audio::HapticType::Sort);
    if (BoardGame* game = BoardGame::Current()) {
        // Making kind 4 pays 4 * 5 / 2 = 10 points, even when Take gave no fruit.
        game->AddMergeScore(PointsFor(n));
        if (game->IsLevelMode()) orders_.CheckFruitMission(n, positionContact);
    }
}
