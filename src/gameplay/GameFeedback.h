#pragma once

#include "presentation/audio/HapticType.h"
#include "presentation/audio/eSoundName.h"

// Sound and haptics for gameplay code; silent where the scene has no audio or haptics managers.
class GameFeedback {
public:
    static void Shot(Ombrix::Audio::eSoundName sound, float volume = 1.0f);
    static void Vibrate(Ombrix::Audio::HapticType type);
    static void FadeMusic(float volume, float duration);
};
