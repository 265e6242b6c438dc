/*
 * Builds the offset polylines for shakes and punches once, up front, and reads them back later by
 * progress. Both builders clear the caller's vector, fill it with swings and close it with a zero.
 * The zero at the beginning is not stored, so Sample supplies it.
 */
#include "engine/tween/TweenShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace Ombrix::Engine {

void TweenShake::BuildShake(std::vector<Vector3>& out, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    out.clear();
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    // At least two points, so one real swing precedes the closing zero and the fade below never
    // divides by zero. Vibrato 10 over 0.5 s gives 5: four swings, faded by 1, 0.75, 0.5 and 0.25,
    // then zero.
    int shakes = std::max(2, int(std::lround(float(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
    int axes = int(strength.x != 0.0f) + int(strength.y != 0.0f) + int(strength.z != 0.0f);
    // One axis: swing along it (cos of an angle that turns about half a turn each shake).
    // More: a direction in the x-y plane; z follows the x swing.
    float angle = axes > 1 ? Random::Range(0.0f, 360.0f) : 0.0f;
    for (int i = 0; i < shakes - 1; ++i) {
        if (i > 0) angle += 180.0f;
        angle += Random::Range(-randomness, randomness);
        float fade = fadeOut ? float(shakes - 1 - i) / float(shakes - 1) : 1.0f;
        float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
        Vector3 offset;
        if (axes > 1) {
            offset = {strength.x * c, strength.y * s, strength.z * c};
        } else {
            offset = {strength.x * c, strength.y * c, strength.z * c};
        }
        out.push_back(offset * fade);
    }
    out.push_back({});
}

void TweenShake::BuildPunch(std::vector<Vector3>& out, Vector3 punch, int vibrato, float elasticity) {
    out.clear();
    vibrato = std::max(vibrato, 1);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    for (int k = 0; k < vibrato; ++k) {
        float fade = 1.0f - float(k) / float(vibrato);
        // With vibrato 4 and elasticity 0.5 the factors on punch run 1, -0.375, 0.5, -0.125.
        float side = k % 2 == 0 ? 1.0f : -elasticity;
        out.push_back(punch * (fade * side));
    }
    out.push_back({});
}

Vector3 TweenShake::Sample(const std::vector<Vector3>& offsets, float t) {
    if (offsets.empty() || t >= 1.0f) return offsets.empty() ? Vector3{} : offsets.back();
    if (t <= 0.0f) return {};
    // N offsets make N equal segments: with 5 of them and t 0.5, g is 2.5, halfway from offsets[1]
    // to offsets[2].
    float g = t * float(offsets.size());
    size_t i = std::min(size_t(g), offsets.size() - 1);
    float f = g - float(i);
    Vector3 from = i == 0 ? Vector3{} : offsets[i - 1];
    return Vector3::Lerp(from, offsets[i], f);
}

}  // namespace Ombrix::Engine
