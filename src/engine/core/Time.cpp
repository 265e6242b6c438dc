/*
 * Advances the shared clock in three steps: BeginFrame sets the deltas and unscaled totals,
 * EndFixedStep adds a physics step, and EndFrame adds the scaled time. During a frame, time
 * therefore still reads the frame's start while unscaledTime already includes it.
 */
#include "engine/core/Time.h"

namespace Ombrix::Engine {

float Time::deltaTime = 0.0f;
float Time::time = 0.0f;
double Time::timeAsDouble = 0.0;
float Time::unscaledDeltaTime = 0.0f;
float Time::unscaledTime = 0.0f;
double Time::unscaledTimeAsDouble = 0.0;
float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0.0f;
double Time::fixedTimeAsDouble = 0.0;
double Time::frameScaledSeconds = 0.0;
int64_t Time::frameCount = 0;
bool Time::inFixedStep = false;

void Time::BeginFrame(double unscaledSeconds) {
    ++frameCount;
    unscaledDeltaTime = float(unscaledSeconds);
    unscaledTimeAsDouble += unscaledSeconds;
    unscaledTime = float(unscaledTimeAsDouble);
    deltaTime = unscaledDeltaTime * timeScale;
    // Held until EndFrame, so changing timeScale during the frame does not alter this frame's
    // share; 0.1 s at scale 0.5 adds 0.05.
    frameScaledSeconds = unscaledSeconds * double(timeScale);
}

void Time::EndFixedStep() {
    fixedTimeAsDouble += double(fixedDeltaTime);
    fixedTime = float(fixedTimeAsDouble);
}

void Time::EndFrame() {
    timeAsDouble += frameScaledSeconds;
    time = float(timeAsDouble);
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0.0f;
    timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = frameScaledSeconds = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace Ombrix::Engine
