/*
 * Goes down the tuned list from the highest kind to kind 0 with a separate roll for each entry,
 * and the first hit ends the draw. With no hit, or an empty list, the kind is 0.
 */
#include "gameplay/board/SpawnOdds.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Random.h"
#include "gameplay/fruit/FruitCatalog.h"

int32_t SpawnOdds::FindIdFruitNextSpawn() {
    value = 0;
    deltaPercent = 0;
    if (RemoteTuning::IsInstanceValid()) {
        auto remote = RemoteTuning::Instance()->GetGameRemote();
        listPercentRandomSpawnFruit = remote->ListPercentRandomSpawnFruit;
        if (GameData::IsInstanceValid() && !GameData::Instance()->FirstLose())
            deltaPercent = remote->PercentIncreaseRandomFruitFirstTime;
    } else {
        listPercentRandomSpawnFruit.clear();
    }
    const int L = int(listPercentRandomSpawnFruit.size());
    const int kinds = FruitCatalog().Count();
    for (int i = 1; i <= L; ++i) {
        // With 5 entries and a catalogue of 3 kinds, i = 1 and 2 name kinds 4 and 3 and are passed
        // over without a roll.
        if (L - i >= kinds) continue;
        int r = Ombrix::Engine::Random::Range(0, 100);
        // Widened: a tuned percent near the integer limits must not overflow.
        if (int64_t(r) < int64_t(listPercentRandomSpawnFruit[size_t(i - 1)]) + deltaPercent) {
            value = L - i;
            break;
        }
    }
    int32_t previous = idNextFruit;
    idNextFruit = value;
    return previous;
}
