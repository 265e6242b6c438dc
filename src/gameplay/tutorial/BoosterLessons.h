#pragma once

#include <vector>

#include "data/ItemResourceType.h"
#include "engine/core/Math.h"
#include "frame/SingletonComponent.h"

namespace Ombrix::Engine {
class SceneObject;
}

// The booster lessons of the early levels: each lays out, once per run, an arrangement of fruits on which
// its booster shows what it does, and places the board's pointing hand (shown once the booster is tapped).
class BoosterLessons : public Ombrix::SingletonComponent<BoosterLessons> {
public:
    struct Placed {
        int kind;
        Ombrix::Engine::Vector2 at;
    };
    bool isSpawnTutorialPlate = false;
    bool isSpawnTutorialKnife = false;
    bool isSpawnTutorialDestroyBase = false;
    bool isSpawnTutorialShuffle = false;

    // The fruits of a booster's lesson, in the order they are laid.
    static std::vector<Placed> Arrangement(ItemResourceType type);
    // The level of level mode that teaches a booster (2 fork, 3 knife, 4 destroy, 5 shuffle).
    static int LevelOf(ItemResourceType type);
    // The persisted flag: the player has tapped this booster.
    static bool Seen(ItemResourceType type);

    bool IsSpawned(ItemResourceType type) const;
    // Lays out the booster's lesson unless it was laid out already this run; true when it was laid now.
    bool Spawn(ItemResourceType type);
    void SpawnFruitTutorialPlate() { Spawn(ItemResourceType::Fork); }
    void SpawnFruitTutorialKnife() { Spawn(ItemResourceType::Knife); }
    void SpawnFruitTutorialDestroyBase() { Spawn(ItemResourceType::DestroyFruitBase); }
    void SpawnFruitTutorialShuffle() { Spawn(ItemResourceType::Shuffle); }

private:
    Ombrix::Engine::SceneObject* Hand();
};
