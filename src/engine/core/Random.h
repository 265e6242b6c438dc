#pragma once

#include <cstdint>

namespace Ombrix::Engine {

// The one seeded random source of a run. Same seed, same sequence.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static uint64_t NextBits();
};

}  // namespace Ombrix::Engine
