#pragma once

#include <functional>
#include <vector>

// What the loss popup asks of screens and board parts that the game's set-up connects. A hook left empty
// falls back to the game flow alone (see LosePopup).
struct LosePopupHost {
    // The home menu's GoHome(): the home screen shown.
    std::function<void()> goHome;
    // The home menu's PlayClick(isModeEndless): a game of that mode started from home.
    std::function<void(bool isModeEndless)> playClick;
    // The board's listCompleteFruit: fruits made so far for each order of the level.
    std::function<std::vector<int>()> completedFruits;
};
