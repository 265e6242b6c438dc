#pragma once

#include <cstdint>

namespace Ombrix::Engine {

// The game clock. Only the frame loop writes it; everything else reads it.
class Time {
public:
    // Scaled seconds of the current frame and since start.
    static float deltaTime;
    static float time;
    // Seconds unaffected by the time scale.
    static float unscaledDeltaTime;
    static float unscaledTime;
    // Global time scale; 0 pauses game time.
    static float timeScale;
    // Fixed physics step in seconds.
    static float fixedDeltaTime;
    // Scaled time at the start of the current fixed step.
    static float fixedTime;
    static int64_t frameCount;
    // True while fixed steps run (deltaTime then reads fixedDeltaTime).
    static bool inFixedStep;

    // Largest unscaled frame time in a window (a stall does not make a huge jump).
    static constexpr float kMaxUnscaledDelta = 0.1f;
    // Fixed steps in one frame at the most.
    static constexpr int kMaxFixedStepsPerFrame = 4;
    // Headless frames advance exactly this much.
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    static void Reset();
};

}  // namespace Ombrix::Engine
