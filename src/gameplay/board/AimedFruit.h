#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Fruit;
class BoardFruits;
struct BoardSetup;

// The fruit waiting under the cloud: taken from the pool, moved along the top, released into the physics.
class AimedFruit {
public:
    AimedFruit(const BoardSetup& setup, BoardFruits& fruits) : setup_(setup), fruits_(fruits) {}

    Ombrix::Engine::Ref<Fruit> currentFruit;
    // Where the last fruit was released; the next one appears there.
    Ombrix::Engine::Vector3 OldPosition;
    // A fruit waits under the cloud (set when its spawn begins).
    bool isSpawnFruit = false;
    // The waiting fruit follows the finger.
    bool isCanMoveCurrentFruit = false;

    Fruit* Current() const { return currentFruit.Get(); }
    // Places a fruit of `idFruit` (or the knife) under the cloud; false when none could be made.
    bool Spawn(int32_t idFruit);
    // Moves the waiting fruit, the aim line and the cloud to `x`, between the walls.
    void MoveTo(float x);
    // Lets the waiting fruit fall; it is no longer the aimed one.
    void Release();
    // The waiting fruit goes back to the pool.
    void DestroyAimed();
    // A fruit crossed the line: the waiting one, if another, goes with the aim line.
    void DestroyForLose(Fruit* fruit);
    // Back to a fresh game's start: nothing waits, the next fruit appears at the start position.
    void Reset();

private:
    void SetLineX(float x) const;
    void SetCloudX(float x) const;

    const BoardSetup& setup_;
    BoardFruits& fruits_;
};
