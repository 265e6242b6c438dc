#pragma once

class GameplayMenu;

// What the boosters' board side shows on the HUD: the fork's highlight and the other buttons' state while
// the plate waits.
class BoosterLinks {
public:
    static void Connect();
    // The HUD starts a due booster lesson: the button's hand and glow, the board's arrangement.
    static void ConnectLessons();
    // Every booster button of the bar is shown (endless games).
    static void ShowAllBoosters(GameplayMenu& menu);
};
