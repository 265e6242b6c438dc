#pragma once

#include <cstdint>

namespace Ombrix::Audio {

// The player's settings that sound and haptics use; the names are those of the player data keys.
enum class eAudioSetting : int32_t {
    MuteAll,
    Music,
    SoundFX,
    Vibrate,
    MasterVolume,
    MusicVolume,
    SoundFXVolume,
};

// Where the settings live. The player data implements it over its persisted keys (writing each change at
// once); see AudioSettings::SetStore.
class AudioSettingsStore {
public:
    virtual ~AudioSettingsStore() = default;
    virtual bool GetBool(eAudioSetting key) const = 0;
    virtual void SetBool(eAudioSetting key, bool value) = 0;
    virtual float GetFloat(eAudioSetting key) const = 0;
    virtual void SetFloat(eAudioSetting key, float value) = 0;
};

}  // namespace Ombrix::Audio
