#pragma once

#include <functional>

// The screens the game flow opens, as hooks the game's set-up links to the screen stack.
struct GameScreens {
    std::function<void()> openLosePopup;
};
