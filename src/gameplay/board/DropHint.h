#pragma once

#include <optional>

#include "engine/core/Ref.h"

namespace Ombrix::Engine {
class SceneObject;
}

// Endless mode's drop hint under the container, in one of two forms by the screen's shape: straight when
// the screen's bottom edge lies within kStraightReach units of it, curved when it lies further. It shows
// from the start of a game until the game's first drop, and then leaves its place to the boosters' bar.
// Level mode shows neither.
class DropHint {
public:
    static constexpr float kStraightReach = 5.0f;

    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> gameplayTutStraight, gameplayTutCurved;

    // A game begins: the hint may show again.
    void Restart() { dropped_ = false; }
    // Shows the form that fits a screen whose bottom edge is at `screenBottomY` (the straight one when it
    // is not known), or hides both; true when one shows.
    bool CheckShowGameplayTut(bool levelMode, std::optional<float> screenBottomY);
    // The game's first drop hides it; true when it was showing.
    bool Dropped();
    bool Showing() const;

private:
    void Show(bool straight, bool curved);
    bool dropped_ = false;
};
