#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Component.h"

// A bot that plays through the same input path as a person: at each aimed fruit it picks an x (above a fruit
// of the same kind near the top of the pile, else the lowest part of the pile), presses, moves and
// releases. Its own random source keeps the game's draws untouched, so a recorded bot game replays exactly.
class AutoPlayer : public Ombrix::Engine::Component {
public:
    explicit AutoPlayer(uint64_t seed, int dropLimit = 0) : maxDrops(dropLimit), rng_(seed) {}
    // Stops playing after this many drops; 0 for no limit.
    int maxDrops = 0;
    void Update() override;

private:
    float ChooseX();
    void Press(float worldX);

    std::mt19937_64 rng_;
    int phase_ = 0;
    int wait_ = 0;
    float targetX_ = 0.0f;
    int overFrames_ = 0;
};
