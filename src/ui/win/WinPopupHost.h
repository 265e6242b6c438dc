#pragma once

#include <functional>

// What the win popup asks of other screens, as hooks the game's set-up connects. A hook left empty falls
// back to the game flow alone.
struct WinPopupHost {
    // The home menu's GoHome(): the home screen shown.
    std::function<void()> goHome;
    // The home menu's PlayClick(isModeEndless).
    std::function<void(bool isModeEndless)> playClick;
    // The customer who gave the order (the HUD's idCustomer): 1 the capybara, 0 the hippo.
    std::function<int()> idCustomer;
};
