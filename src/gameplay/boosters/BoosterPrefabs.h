#pragma once

// The pooled templates of the boosters that act on the board: the knife ("Pool/Knife", a fruit body of id
// 100 with a trigger that cuts through everything) and the plate ("Pool/Plate", which flies to the fruit
// the fork took).
class BoosterPrefabs {
public:
    static constexpr float kKnifeRadius = 0.35f;
    static void Register();
};
