#pragma once

#include <functional>

// The screens the game flow opens, as hooks the game's set-up links to the screen stack.
struct GameScreens {
    std::function<void()> openLosePopup;
    // A won level: the win popup, and the order bar's done look with the victory title.
    std::function<void()> openWinPopup;
    std::function<void()> showLevelDone;
};
