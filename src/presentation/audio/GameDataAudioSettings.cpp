/*
 * Maps the setting keys onto the accessors of GameData, so that AudioSettings reads and writes the
 * player data. Without a GameData instance, reads give the defaults and writes are dropped.
 * Install must run before AudioSettings uses this store.
 */
#include "presentation/audio/GameDataAudioSettings.h"

#include "data/GameData.h"
#include "presentation/audio/AudioSettings.h"

namespace Ombrix::Audio {

namespace {
// Looked up on every call and not cached, so the store can be installed before the instance
// exists.
GameData* Data() {
    return GameData::TryInstance();
}
}  // namespace

bool GameDataAudioSettings::GetBool(eAudioSetting key) const {
    GameData* d = Data();
    // Without player data only MuteAll is false, so Music, SoundFX and Vibrate read as on, like
    // the in-memory defaults.
    if (!d) return key != eAudioSetting::MuteAll;
    switch (key) {
        case eAudioSetting::MuteAll:
            return d->MuteAll();
        case eAudioSetting::Music:
            return d->Music();
        case eAudioSetting::SoundFX:
            return d->SoundFX();
        case eAudioSetting::Vibrate:
            return d->Vibrate();
        // Volume keys land here, as they have no bool value.
        default:
            return false;
    }
}

void GameDataAudioSettings::SetBool(eAudioSetting key, bool value) {
    GameData* d = Data();
    if (!d) return;
    switch (key) {
        case eAudioSetting::MuteAll:
            d->SetMuteAll(value);
            break;
        case eAudioSetting::Music:
            d->SetMusic(value);
            break;
        case eAudioSetting::SoundFX:
            d->SetSoundFX(value);
            break;
        case eAudioSetting::Vibrate:
            d->SetVibrate(value);
            break;
        default:
            break;
    }
}

float GameDataAudioSettings::GetFloat(eAudioSetting key) const {
    GameData* d = Data();
    // Full volume, again matching the in-memory defaults.
    if (!d) return 1.0f;
    switch (key) {
        case eAudioSetting::MasterVolume:
            return d->MasterVolume();
        case eAudioSetting::MusicVolume:
            return d->MusicVolume();
        case eAudioSetting::SoundFXVolume:
            return d->SoundFXVolume();
        default:
            return 0.0f;
    }
}

void GameDataAudioSettings::SetFloat(eAudioSetting key, float value) {
    GameData* d = Data();
    if (!d) return;
    switch (key) {
        case eAudioSetting::MasterVolume:
            d->SetMasterVolume(value);
            break;
        case eAudioSetting::MusicVolume:
            d->SetMusicVolume(value);
            break;
        case eAudioSetting::SoundFXVolume:
            d->SetSoundFXVolume(value);
            break;
        default:
            break;
    }
}

// The static object lives until the program exits, which meets SetStore's lifetime rule. Calling
// this again plugs in the same object.
void GameDataAudioSettings::Install() {
    static GameDataAudioSettings store;
    AudioSettings::SetStore(&store);
}

}  // namespace Ombrix::Audio
