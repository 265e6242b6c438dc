/*
 * Converts linear volumes to decibels and writes them to exposed mixer parameters, either at once
 * or through a fade routine. Master and music each keep one routine handle, so both the immediate
 * setters and a new fade stop the running one first. Effects have no fade.
 */
#include "presentation/audio/MixerAudioManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Ombrix::Audio {

using Engine::AudioMixer;

// A missing mixer or unknown parameter reads as silence, without logging.
float MixerAudioManager::Level(const std::string& parameter) const {
    float db = 0.0f;
    if (!masterMixer || !masterMixer->GetFloat(parameter, db)) return AudioMixer::kSilentDb;
    return db;
}

void MixerAudioManager::SetLevel(const std::string& parameter, float db) {
    if (!masterMixer) {
        Engine::Log::Error("masterMixer is null");
        return;
    }
    if (!masterMixer->SetFloat(parameter, db))
        Engine::Log::Error(
            Engine::FormatText("MixerAudioManager: exposed parameter {0} was not found", parameter));
}

void MixerAudioManager::ChangeMasterVolume(float value) {
    // A fade left running would overwrite the new level on its next frame.
    masterFade_.Stop();
    SetLevel(masterMixerGroupName, AudioMixer::LinearToDecibel(value));
}

void MixerAudioManager::ChangeMusicVolume(float value) {
    musicFade_.Stop();
    SetLevel(musicMixerGroupName, AudioMixer::LinearToDecibel(value));
}

void MixerAudioManager::ChangeSFXVolume(float value) {
    SetLevel(soundFXMixerGroupName, AudioMixer::LinearToDecibel(value));
}

void MixerAudioManager::FadeMasterVolume(float value, float duration, std::function<void()> callback) {
    Fade(masterMixerGroupName, value, duration, std::move(callback), masterFade_);
}

void MixerAudioManager::FadeMusicVolume(float value, float duration, std::function<void()> callback) {
    Fade(musicMixerGroupName, value, duration, std::move(callback), musicFade_);
}

void MixerAudioManager::Fade(const std::string& parameter, float value, float duration,
                             std::function<void()> callback, Engine::RoutineHandle& handle) {
    handle.Stop();
    // The lower bound keeps the logarithm finite when 0 is asked for.
    float target = AudioMixer::LinearToDecibel(std::clamp(value, 0.0001f, 1.0f));
    // With no time to fade, or while the component is inactive, the level jumps to the target and
    // the callback runs before this method returns.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        SetLevel(parameter, target);
        if (callback) callback();
        return;
    }
    // The start level is read here, after the old fade stopped, so a replaced fade continues from
    // where it was without a jump.
    handle = StartRoutine(FadeRoutine(Engine::Ref<MixerAudioManager>(this), parameter, Level(parameter),
                                      target, duration, std::move(callback)));
}

// The name and callback are taken by value because they must survive in the coroutine after the
// caller has returned.
Engine::Routine MixerAudioManager::FadeRoutine(Engine::Ref<MixerAudioManager> self, std::string parameter,
                                               float from, float to, float duration,
                                               std::function<void()> callback) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Engine::NextFrame{};
        // The component may go away during the wait; the fade then ends without its callback.
        if (!self) co_return;
        elapsed += Engine::Time::unscaledDeltaTime;
        // Capped so the last step lands on the target: with a duration of 0.5 and 0.52 elapsed, t
        // is 1, not 1.04.
        float t = std::min(elapsed / duration, 1.0f);
        // Linear in decibels: from -80 to 0, t = 0.5 gives -40.
        self->SetLevel(parameter, from + (to - from) * t);
    }
    if (callback) callback();
}

float MixerAudioManager::GetMasterLevel() const {
    return Level(masterMixerGroupName);
}

float MixerAudioManager::GetMusicLevel() const {
    return Level(musicMixerGroupName);
}

float MixerAudioManager::GetSoundLevel() const {
    return Level(soundFXMixerGroupName);
}

Engine::AudioMixerGroup* MixerAudioManager::MusicGroup() const {
    return masterMixer ? masterMixer->ExposedGroup(musicMixerGroupName) : nullptr;
}

Engine::AudioMixerGroup* MixerAudioManager::SoundFXGroup() const {
    return masterMixer ? masterMixer->ExposedGroup(soundFXMixerGroupName) : nullptr;
}

}  // namespace Ombrix::Audio
