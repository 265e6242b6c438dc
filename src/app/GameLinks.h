#pragma once

// The links between the rooms that may not know each other: what the HUD and the loss popup read of the
// game, what the board shows on the HUD, and which screens the game flow opens.
class GameLinks {
public:
    static void Connect();
};
