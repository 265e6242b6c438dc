/*
 * Produces the run's random numbers from one shared generator state. InitState fills it from the
 * seed, and each number drawn, whole or fractional, moves it one step, so the order of calls
 * decides who gets which value.
 */
#include "engine/core/Random.h"

namespace Ombrix::Engine {

namespace {
// splitmix64 seeding a xoshiro256** generator: fast, and the same on every platform.
struct RandomState {
    // Must not be all zero, or the generator would return zero forever.
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                     0x2545F4914F6CDD1Dull};
};

RandomState& State() {
    static RandomState state;
    return state;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix moves x on at each call, so one seed gives four different words.
    for (auto& word : State().s) word = SplitMix(x);
}

uint64_t Random::NextBits() {
    uint64_t* s = State().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int. Range(-2, 3) has span 5 and gives
    // -2 to 2.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(NextBits() % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, and the largest, 2^24 - 1, divides to exactly 1.
    return float(NextBits() >> 40) / float((1ull << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Ombrix::Engine
