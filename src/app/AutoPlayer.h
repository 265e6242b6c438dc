#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app/BoosterBot.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {
class Button;
}

// A bot that plays through the same input path as a person: at each aimed fruit it picks an x, presses,
// moves and releases. How it picks is its play: greedy (above a fruit of the same kind near the top of the
// pile, else the lowest part of the pile), random (anywhere between the walls) or careful
// (AutoPlayerCareful). Before a game it taps the home screen's endless play button (declining a saved level,
// skipping the lesson) once they take touches, as a person would. Its own random source keeps the game's
// draws untouched, so a recorded bot game replays exactly.
class AutoPlayer : public Ombrix::Engine::Component {
public:
    enum class Play { Greedy, Random, Careful };
    // The play named "greedy", "random" or "careful"; nothing for another name.
    static std::optional<Play> PlayNamed(const std::string& name);

    explicit AutoPlayer(uint64_t seed, int dropLimit = 0) : maxDrops(dropLimit), rng_(seed) {}
    Play play = Play::Greedy;
    // Stops playing after this many drops; 0 for no limit.
    int maxDrops = 0;
    // Plays level mode: starts it from home, takes up a saved level, goes on to the next level after a win.
    bool levelMode = false;
    // Before its first level game the bot looks round the skin shop once: it previews a skin it does not own
    // and closes the shop.
    bool visitSkins = false;
    // Frames a new button is looked at before it is pressed (a screen is read first).
    static constexpr int kReadFrames = 120;
    void Update() override;

private:
    float ChooseX();
    float GreedyX();
    float CarefulX();
    void Press(float worldX);
    // Taps a button that waits for the player (the home screen's, "later" on the rating, "no" to the other
    // mode); true while it does.
    bool TapWaitingButton();
    // The level-mode screens' button that waits for the player: the win popup's next level, the new skin's
    // continue, the evolution chart's close; null when none waits.
    Ombrix::Engine::UI::Button* LevelModeButton() const;
    // The skin shop's next button on the visit; null when the shop is not open.
    Ombrix::Engine::UI::Button* SkinShopButton() const;

    std::mt19937_64 rng_;
    BoosterBot boosters_;
    int phase_ = 0;
    int wait_ = 0;
    float targetX_ = 0.0f;
    int overFrames_ = 0;
    bool tapDown_ = false;
    // Compared only, never followed: the button last found waiting.
    const void* seenTarget_ = nullptr;
    int skinVisitStep_ = 0;
    Ombrix::Engine::Vector2 tapAt_;
};
