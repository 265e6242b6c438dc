#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Ombrix::Audio {

// The game's mixer: master, music and effect levels set from linear volumes (0..1) as decibels.
class MixerAudioManager : public Engine::Component {
public:
    std::shared_ptr<Engine::AudioMixer> masterMixer = Engine::AudioMixer::CreateDefault();
    // Exposed parameters of the mixer.
    std::string masterMixerGroupName = "MasterVolume";
    std::string musicMixerGroupName = "MusicVolume";
    std::string soundFXMixerGroupName = "SFXVolume";

    // Set a level at once (stopping a fade of the same level).
    void ChangeMasterVolume(float value);
    void ChangeMusicVolume(float value);
    void ChangeSFXVolume(float value);
    // Move a level linearly in decibels from where it is to `value` over `duration` seconds of unscaled
    // time, then run `callback`. A new fade of the same level replaces the old one (whose callback never
    // runs).
    void FadeMasterVolume(float value, float duration, std::function<void()> callback = {});
    void FadeMusicVolume(float value, float duration, std::function<void()> callback = {});

    // Current levels in decibels.
    float GetMasterLevel() const;
    float GetMusicLevel() const;
    float GetSoundLevel() const;

    // The groups the speakers play into.
    Engine::AudioMixerGroup* MusicGroup() const;
    Engine::AudioMixerGroup* SoundFXGroup() const;

private:
    float Level(const std::string& parameter) const;
    void SetLevel(const std::string& parameter, float db);
    void Fade(const std::string& parameter, float value, float duration, std::function<void()> callback,
              Engine::RoutineHandle& handle);
    static Engine::Routine FadeRoutine(Engine::Ref<MixerAudioManager> self, std::string parameter, float from,
                                       float to, float duration, std::function<void()> callback);

    Engine::RoutineHandle masterFade_;
    Engine::RoutineHandle musicFade_;
};

}  // namespace Ombrix::Audio
