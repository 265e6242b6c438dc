/*
 * Forwards sound, vibration and music fades to their managers, checking on each call that the
 * manager's instance is valid, so gameplay code can call these without checking first and a
 * missing manager just drops the request.
 */
#include "gameplay/GameFeedback.h"

#include "presentation/audio/AudioManager.h"
#include "presentation/audio/VibrationManager.h"

using Ombrix::Audio::AudioManager;
using Ombrix::Audio::VibrationManager;

void GameFeedback::Shot(Ombrix::Audio::eSoundName sound, float volume) {
    if (AudioManager::IsInstanceValid()) AudioManager::Instance()->Shot(sound, volume);
}

void GameFeedback::Vibrate(Ombrix::Audio::HapticType type) {
    if (VibrationManager::IsInstanceValid()) VibrationManager::Instance()->Vibrate(type);
}

void GameFeedback::FadeMusic(float volume, float duration) {
    if (AudioManager::IsInstanceValid()) AudioManager::Instance()->Fade(volume, duration);
}
