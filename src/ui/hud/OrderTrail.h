#pragma once

#include "engine/core/Math.h"

class FruitTargetUI;

// The glowing trail that flies from a merge on the board to the order entry it fed, tinted by the fruit
// made; the entry's count changes when the trail arrives.
class OrderTrail {
public:
    // Launches the trail from world point `from` to `slot`; false when no trail could be taken (no pool or
    // camera), and the caller sets the count at once.
    static bool Fly(Ombrix::Engine::Vector3 from, FruitTargetUI& slot, int value);
    static constexpr float kFlightSeconds = 0.6f;
};
