#pragma once

#include <cstdint>
#include <random>

#include "app/BoosterBot.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A bot that plays through the same input path as a person: at each aimed fruit it picks an x (above a fruit
// of the same kind near the top of the pile, else the lowest part of the pile), presses, moves and
// releases. Before a game it taps the home screen's endless play button (declining a saved level, skipping
// the lesson) once they take touches, as a person would. Its own random source keeps the game's draws
// untouched, so a recorded bot game replays exactly.
class AutoPlayer : public Ombrix::Engine::Component {
public:
    explicit AutoPlayer(uint64_t seed, int dropLimit = 0) : maxDrops(dropLimit), rng_(seed) {}
    // Stops playing after this many drops; 0 for no limit.
    int maxDrops = 0;
    // Frames a new button is looked at before it is pressed (a screen is read first).
    static constexpr int kReadFrames = 120;
    void Update() override;

private:
    float ChooseX();
    void Press(float worldX);
    // Taps a button that waits for the player (the home screen's, "later" on the rating, "no" to the other
    // mode); true while it does.
    bool TapWaitingButton();

    std::mt19937_64 rng_;
    BoosterBot boosters_;
    int phase_ = 0;
    int wait_ = 0;
    float targetX_ = 0.0f;
    int overFrames_ = 0;
    bool tapDown_ = false;
    // Compared only, never followed: the button last found waiting.
    const void* seenTarget_ = nullptr;
    Ombrix::Engine::Vector2 tapAt_;
};
