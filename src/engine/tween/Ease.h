#pragma once

#include <cstdint>

namespace Ombrix::Engine {

// Easing curves: f(0) = 0 and f(1) = 1 exactly; the Back and Elastic families leave [0, 1] in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // How far the Back family swings past its ends (about 10 % with this value).
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr int kCount = int(Ease::InOutBounce) + 1;

    // Eased progress for t in [0, 1] (t is clamped). `overshoot` only matters for the Back family.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
    static const char* Name(Ease ease);
};

}  // namespace Ombrix::Engine
