#pragma once

#include <functional>

#include "engine/core/Math.h"

// What the board shows on the HUD, as hooks the game's set-up links to the gameplay screen. A hook left
// empty shows nothing.
struct BoardHud {
    // The kind that comes after the aimed fruit.
    std::function<void(int kind)> showNextFruit;
    // Level mode: `made` fruits of the order's entry `index`.
    std::function<void(int index, int made)> showOrderProgress;
    // Level mode: a merge at world point `from` delivered a fruit to entry `index`, now at `made`; the
    // count shows when the fruit's trail arrives.
    std::function<void(int index, int made, Ombrix::Engine::Vector3 from)> showOrderDelivery;
    // Level mode: the order's targets and the customer's panel.
    std::function<void()> showOrderTargets;
    std::function<void()> showCustomerPanel;
    // A booster lesson is due now; it starts the order afresh.
    std::function<bool()> boosterLessonDue;
    // Endless mode: kind `kind` reached for the first time at world point `at`; true when its popup opened
    // (play is paused until it closes).
    std::function<bool(int kind, Ombrix::Engine::Vector3 at)> openNewFruitPopup;
    // The layout of the mode, with its boosters' bar.
    std::function<void(bool levelMode)> showModeLayout;
    // The boosters' bar shown, or hidden to leave its place to the drop hint.
    std::function<void(bool show)> showBoosterBar;
};
