#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

using Ombrix::Engine::Time;

namespace {

// The clock alone, advanced frame by frame for long runs: its totals stay within one frame of the exact
// time, on both clocks and at every time scale.
TEST(TimeTest, FortyMillionFramesReadTheExactTime) {
    struct Case {
        const char* what;
        float timeScale;
    };
    const Case cases[] = {
        {"normal speed", 1.0f},
        {"slowed down", 0.5f},
    };
    constexpr long kFrames = 40'000'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        Time::timeScale = c.timeScale;
        for (long i = 0; i < kFrames; ++i) {
            Time::BeginFrame(Time::kHeadlessFrameSeconds);
            Time::EndFrame();
        }
        const double exact = double(kFrames) / 60.0;
        EXPECT_EQ(Time::frameCount, kFrames);
        EXPECT_NEAR(Time::unscaledTimeAsDouble, exact, Time::kHeadlessFrameSeconds);
        EXPECT_NEAR(Time::timeAsDouble, exact * c.timeScale, Time::kHeadlessFrameSeconds);
        // The float views are the same totals rounded, not a sum that stopped growing.
        EXPECT_NEAR(Time::unscaledTime, exact, 0.1);
        // One more frame still moves the clock.
        const double before = Time::unscaledTimeAsDouble;
        Time::BeginFrame(Time::kHeadlessFrameSeconds);
        Time::EndFrame();
        EXPECT_NEAR(Time::unscaledTimeAsDouble - before, Time::kHeadlessFrameSeconds, 1e-9);
    }
    Time::Reset();
}

// A paused frame adds nothing to game time and a frame's whole length to real time.
TEST(TimeTest, APausedFrameAddsOnlyRealTime) {
    Time::Reset();
    Time::BeginFrame(0.25);
    Time::EndFrame();
    Time::timeScale = 0.0f;
    Time::BeginFrame(0.25);
    Time::EndFrame();
    EXPECT_DOUBLE_EQ(Time::timeAsDouble, 0.25);
    EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble, 0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
    Time::Reset();
}

}  // namespace
