#pragma once

class Fruit;

// A won level empties the board: each fruit pops after a short random wait and pays coins by its kind.
class VictoryClearance {
public:
    // Coins that a fruit of `id` pays.
    static int CoinsFor(int id) { return id >= 2 ? id : 1; }
    // Starts the fruit's clearance, on the fruit's own routines.
    static void Clear(Fruit& fruit);
};
