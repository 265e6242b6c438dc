/*
 * Every getter and setter forwards to the store that is current at that moment: the one plugged in
 * through SetStore, or a built-in in-memory store when none is. The choice is made again on each
 * call, so a swap takes effect at the next read or write, and no values are carried from one store
 * to the other. Values pass through unchanged, without clamping.
 */
#include "presentation/audio/AudioSettings.h"

#include <map>

namespace Ombrix::Audio {

namespace {
// Bools and floats live in separate maps, so a key asked for with the wrong type is simply not
// found.
class MemoryStore : public AudioSettingsStore {
public:
    MemoryStore() { Reset(); }
    // Assigns whole maps, which also drops entries added under a key of the other type.
    void Reset() {
        bools_ = {{eAudioSetting::MuteAll, false},
                  {eAudioSetting::Music, true},
                  {eAudioSetting::SoundFX, true},
                  {eAudioSetting::Vibrate, true}};
        floats_ = {{eAudioSetting::MasterVolume, 1.0f},
                   {eAudioSetting::MusicVolume, 1.0f},
                   {eAudioSetting::SoundFXVolume, 1.0f}};
    }
    bool GetBool(eAudioSetting key) const override {
        auto it = bools_.find(key);
        return it != bools_.end() && it->second;
    }
    void SetBool(eAudioSetting key, bool value) override { bools_[key] = value; }
    // A key without an entry reads as 0, and find() avoids inserting one.
    float GetFloat(eAudioSetting key) const override {
        auto it = floats_.find(key);
        return it != floats_.end() ? it->second : 0.0f;
    }
    void SetFloat(eAudioSetting key, float value) override { floats_[key] = value; }

private:
    std::map<eAudioSetting, bool> bools_;
    std::map<eAudioSetting, float> floats_;
};

MemoryStore& Memory() {
    static MemoryStore store;
    return store;
}

// Returns a reference to the static pointer, so SetStore can assign through it.
AudioSettingsStore*& Plugged() {
    static AudioSettingsStore* store = nullptr;
    return store;
}

AudioSettingsStore& Store() {
    return Plugged() ? *Plugged() : Memory();
}
}  // namespace

void AudioSettings::SetStore(AudioSettingsStore* store) {
    Plugged() = store;
}

// Works on the in-memory store even while another one is plugged in, whose values stay as they
// are.
void AudioSettings::ResetDefaults() {
    Memory().Reset();
}

float AudioSettings::MasterVolume() {
    return Store().GetFloat(eAudioSetting::MasterVolume);
}
float AudioSettings::MusicVolume() {
    return Store().GetFloat(eAudioSetting::MusicVolume);
}
float AudioSettings::SoundFXVolume() {
    return Store().GetFloat(eAudioSetting::SoundFXVolume);
}
bool AudioSettings::Music() {
    return Store().GetBool(eAudioSetting::Music);
}
bool AudioSettings::SoundFX() {
    return Store().GetBool(eAudioSetting::SoundFX);
}
bool AudioSettings::MuteAll() {
    return Store().GetBool(eAudioSetting::MuteAll);
}
bool AudioSettings::Vibrate() {
    return Store().GetBool(eAudioSetting::Vibrate);
}

void AudioSettings::SetMasterVolume(float value) {
    Store().SetFloat(eAudioSetting::MasterVolume, value);
}
void AudioSettings::SetMusicVolume(float value) {
    Store().SetFloat(eAudioSetting::MusicVolume, value);
}
void AudioSettings::SetSoundFXVolume(float value) {
    Store().SetFloat(eAudioSetting::SoundFXVolume, value);
}
void AudioSettings::SetMusic(bool on) {
    Store().SetBool(eAudioSetting::Music, on);
}
void AudioSettings::SetSoundFX(bool on) {
    Store().SetBool(eAudioSetting::SoundFX, on);
}
void AudioSettings::SetMuteAll(bool on) {
    Store().SetBool(eAudioSetting::MuteAll, on);
}
void AudioSettings::SetVibrate(bool on) {
    Store().SetBool(eAudioSetting::Vibrate, on);
}

}  // namespace Ombrix::Audio
