#pragma once

#include "presentation/audio/AudioSettingsStore.h"

namespace Ombrix::Audio {

// The audio classes read and write the player's sound settings only through here. Until the player data
// plugs its store in, an in-memory store with the defaults answers (volumes 1, music, effects and vibration
// on, not muted).
class AudioSettings {
public:
    // Null goes back to the in-memory store. The store must outlive its use.
    static void SetStore(AudioSettingsStore* store);
    // Resets the in-memory store to the defaults.
    static void ResetDefaults();

    static float MasterVolume();
    static float MusicVolume();
    static float SoundFXVolume();
    static bool Music();
    static bool SoundFX();
    static bool MuteAll();
    static bool Vibrate();

    static void SetMasterVolume(float value);
    static void SetMusicVolume(float value);
    static void SetSoundFXVolume(float value);
    static void SetMusic(bool on);
    static void SetSoundFX(bool on);
    static void SetMuteAll(bool on);
    static void SetVibrate(bool on);
};

}  // namespace Ombrix::Audio
