#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// Offsets for shakes and punches: a polyline of offsets from the start value, walked in equal steps and
// always ending at zero, so the property comes back exactly to where it was.
class TweenShake {
public:
    // About `vibrato` shakes per second, each in a direction roughly opposite to the one before (`randomness`
    // degrees of freedom, 0..180); with fadeOut the strength falls to zero over the shake. Directions come
    // from Random, so a seeded run shakes the same way every time. A single-axis strength (a rotation)
    // shakes back and forth along that axis.
    static void BuildShake(std::vector<Vector3>& out, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut);
    // Out to `punch`, back past the start by `elasticity` (0..1) of it, and so on `vibrato` times, fading.
    static void BuildPunch(std::vector<Vector3>& out, Vector3 punch, int vibrato, float elasticity);
    // The offset at progress t (0..1) along the polyline that starts at zero.
    static Vector3 Sample(const std::vector<Vector3>& offsets, float t);
};

}  // namespace Ombrix::Engine
