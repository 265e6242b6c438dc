#include "engine/core/Time.h"

namespace Ombrix::Engine {

float Time::deltaTime = 0.0f;
float Time::time = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::unscaledTime = 0.0f;
float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0.0f;
int64_t Time::frameCount = 0;
bool Time::inFixedStep = false;

void Time::Reset() {
    deltaTime = time = unscaledDeltaTime = unscaledTime = fixedTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace Ombrix::Engine
