#pragma once

#include <cstdint>

namespace Ombrix::Engine {

// The game clock. Only the frame loop writes it; everything else reads it. The totals are kept as doubles,
// so a week of frames still adds up to the exact time; the float totals are those rounded, for readers that
// only look at a short span.
class Time {
public:
    // Scaled seconds of the current frame and since start.
    static float deltaTime;
    static float time;
    static double timeAsDouble;
    // Seconds unaffected by the time scale.
    static float unscaledDeltaTime;
    static float unscaledTime;
    static double unscaledTimeAsDouble;
    // Global time scale; 0 pauses game time.
    static float timeScale;
    // Fixed physics step in seconds.
    static float fixedDeltaTime;
    // Scaled time at the start of the current fixed step.
    static float fixedTime;
    static double fixedTimeAsDouble;
    static int64_t frameCount;
    // True while fixed steps run (deltaTime then reads fixedDeltaTime).
    static bool inFixedStep;

    // Largest unscaled frame time in a window (a stall does not make a huge jump).
    static constexpr float kMaxUnscaledDelta = 0.1f;
    // Fixed steps in one frame at the most.
    static constexpr int kMaxFixedStepsPerFrame = 4;
    // Headless frames advance exactly this much.
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    // Starts a frame of `unscaledSeconds`: counts it, sets both deltas and the unscaled totals.
    static void BeginFrame(double unscaledSeconds);
    // Adds one fixed step to the fixed-step totals.
    static void EndFixedStep();
    // Adds the frame's scaled seconds (at the time scale of its start) to the scaled totals.
    static void EndFrame();

    static void Reset();

private:
    static double frameScaledSeconds;
};

}  // namespace Ombrix::Engine
