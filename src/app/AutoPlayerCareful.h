#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Where the careful bot drops: it tries many x across the box, works out where the fruit would first touch
// the pile, and weighs what it finds there: a fruit of the same kind to merge with (more for larger kinds and
// for kinds a level's order still wants), one close by that it may roll into, the height left under the dead
// line, and a smaller fruit it would bury. Plain geometry over a copy of the board, so it is tested alone.
class AutoPlayerCareful {
public:
    struct Piece {
        float x = 0, y = 0, r = 0.5f;
        int kind = 0;
        bool down = true;  // has landed (a falling fruit is not a target yet)
    };
    struct Box {
        float minX = -5.5f, maxX = 5.5f;
        float deltaX = 0.02f;
        float deadY = 4.0f;
    };
    struct Landing {
        float y = 0;                 // centre of the dropped fruit where it first touches
        const Piece* hit = nullptr;  // what it touches; null on the floor
    };

    // Candidate x positions tried across the box (plus the x of each fruit of the aimed kind).
    static constexpr int kColumns = 41;

    // The x to drop a fruit of `kind` and radius `r` at; `wanted` holds the kinds whose making scores extra.
    // `rng` breaks near ties, so two seeds play differently.
    static float ChooseX(const std::vector<Piece>& pile, const Box& box, int kind, float r,
                         const std::vector<int>& wanted, std::mt19937_64& rng);
    // Where a fruit of radius `r` dropped straight down at `x` first touches `pile`.
    static Landing LandAt(const std::vector<Piece>& pile, float x, float r);
    // How good a drop at `x` is; higher is better.
    static float Weigh(const std::vector<Piece>& pile, const Box& box, int kind, float r, float x,
                       const std::vector<int>& wanted);
};
