/*
 * Turns linear progress t into eased progress with one closed formula per curve. Evaluate answers
 * both ends itself, so the formulas need not hit 0 and 1 exactly. Power and bounce curves go
 * through small helpers, and the rest are written out in the switch. Out forms are the In form
 * turned about the middle, 1 - f(1 - t); the power, circle and bounce in-out forms join a
 * half-size In and Out at t = 0.5. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

namespace {
// Four parabolas that meet at height 1. n equals d * d, so the first reaches 1 at t = 1 / d; each
// later one is centred on its own span and lifted to touch 1 again. At t = 2 / d the second gives
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects n >= 1; a smaller n gives t itself, not 1.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out forms of a power curve of degree n.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // Both halves give 0.5 at the middle. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    return t < 0.5f ? 0.5f * Pow(2.0f * t, n) : 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

// A full sine period takes 3 units of 10 * t, which is 0.3 of the progress.
constexpr float kElasticTurn = 2.0f * kPi / 3.0f;
constexpr float kElasticTurnInOut = 2.0f * kPi / 4.5f;
}  // namespace

float Easing::Evaluate(Ease ease, float t, float s) {
    // Exact ends matter for the exponential curves, which would start at 2^-10 (about 0.001)
    // instead of 0. The clamp also keeps the square roots of the Circ curves from going negative.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
        case Ease::InBack:
            // Below zero while t < s / (s + 1), about 0.63 for the default s; the lowest point is
            // about -0.1 near t = 0.42.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            // Each half is drawn at half size, so the swing is enlarged to keep the overshoot near
            // 10 % at the default s.
            float k = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * u * u * ((k + 1.0f) * u - k);
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic:
            // The 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1 on a crest.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticTurn);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticTurn) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the sine is -1 in both branches, so both give 0.5 and the halves join.
            return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) *
                                  std::sin((20.0f * t - 11.125f) * kElasticTurnInOut)
                            : 0.5f * std::exp2(10.0f - 20.0f * t) *
                                      std::sin((20.0f * t - 11.125f) * kElasticTurnInOut) +
                                  1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value that no case names, which then plays as linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease. A name left out would shift those
    // after it and leave a null pointer at the end.
    static const char* const names[kCount] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    int i = int(ease);
    return i >= 0 && i < kCount ? names[i] : "?";
}

}  // namespace Ombrix::Engine
