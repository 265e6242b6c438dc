/*
 * Turns sound and music names into clips and plays them through the speakers and mixer that
 * AudioPlayer holds. A play request goes through GetAudioClip to UpdateSound or UpdateMusic, which
 * answer from the track maps or load from the audio table, and Pick then chooses one clip. Awake
 * fills the maps from the manager's own asset, so those clips take precedence over the table.
 * Volume setters write AudioSettings first and then the mixer, and Start applies the stored values
 * again. Without an AudioPlayer, playback requests do nothing.
 */
#include "presentation/audio/AudioManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/AudioSettings.h"
#include "presentation/audio/MixerAudioManager.h"

namespace Ombrix::Audio {

using Engine::AudioClip;
using Engine::FormatText;
using Engine::Log;

namespace {
// An empty list gives null silently, since the loading step has had its chance to log. An index
// past the end is logged: with 3 clips, 0 to 2 are valid and 3 gives null.
std::shared_ptr<AudioClip> Pick(const ClipList& clips, int index, std::string_view name) {
    if (clips.empty()) return nullptr;
    // A single clip needs no draw, so it leaves the shared random sequence alone.
    if (index < 0)
        return clips.size() == 1 ? clips[0] : clips[size_t(Engine::Random::Range(0, int(clips.size())))];
    if (size_t(index) >= clips.size()) {
        Log::Warning(FormatText("AudioManager: {0} has no clip {1} (it has {2})", name, index, clips.size()));
        return nullptr;
    }
    return clips[size_t(index)];
}
}  // namespace

void AudioManager::Awake() {
    SingletonComponent<AudioManager>::Awake();
    // A duplicate leaves before its track maps are filled.
    if (isDuplicate()) return;
    UpdateKey();
}

void AudioManager::Start() {
    MixerAudioManager* mixer = Mixer();
    if (!mixer) return;
    mixer->ChangeMasterVolume(AudioSettings::MasterVolume());
    mixer->ChangeMusicVolume(AudioSettings::MusicVolume());
    mixer->ChangeSFXVolume(AudioSettings::SoundFXVolume());
    if (auto* music = MusicSpeaker()) music->volume = AudioSettings::MusicVolume();
}

void AudioManager::UpdateKey() {
    // try_emplace also keeps names already cached by UpdateMusic or UpdateSound, so calling this
    // again later does not replace their clips.
    for (const auto& item : Serializers.musicAsset) MusicTracks.try_emplace(item.key, item.listAudio);
    for (const auto& item : Serializers.soundAsset) SoundTracks.try_emplace(item.key, item.listAudio);
}

const AudioTable* AudioManager::Table() {
    if (!tableLoaded_) {
        // Set before loading, so a table that fails to load is tried once and not again on every
        // new name.
        tableLoaded_ = true;
        table_ = AudioTable::Load(audioTablePath);
    }
    return table_ ? &*table_ : nullptr;
}

ClipList AudioManager::LoadTrack(const TrackAudio* track, std::string_view name) {
    ClipList clips;
    // Null stands for both a missing table and a name the table lacks, so either case logs the
    // same error.
    if (!track) {
        Log::Error(FormatText("AudioManager: {0} is not in the audio table", name));
        return clips;
    }
    // Paths that fail to load are skipped, so an index counts loaded clips, not paths: if the
    // second of three paths fails, index 1 is the third path's clip.
    for (const auto& path : track->resourcePaths)
        if (auto clip = AudioClip::Load(path)) clips.push_back(std::move(clip));
    return clips;
}

// An empty result is cached as well, so a missing name is looked up and logged once. The returned
// reference stays good while other names are added, because map insertion does not move existing
// entries.
const ClipList& AudioManager::UpdateSound(eSoundName name) {
    if (auto it = SoundTracks.find(name); it != SoundTracks.end()) return it->second;
    ClipList clips;
    // None is the "no sound" of a binding: nothing to look up.
    if (name != eSoundName::None) {
        const AudioTable* table = Table();
        std::string key(ToString(name));
        // A value without a name is looked up by its number, so 57 becomes the key "57".
        if (key.empty()) key = std::to_string(int32_t(name));
        clips = LoadTrack(table ? table->FindSound(key) : nullptr, key);
    }
    return SoundTracks.emplace(name, std::move(clips)).first->second;
}

const ClipList& AudioManager::UpdateMusic(eMusicName name) {
    if (auto it = MusicTracks.find(name); it != MusicTracks.end()) return it->second;
    ClipList clips;
    if (name != eMusicName::None) {
        const AudioTable* table = Table();
        std::string key(ToString(name));
        if (key.empty()) key = std::to_string(int32_t(name));
        clips = LoadTrack(table ? table->FindMusic(key) : nullptr, key);
    }
    return MusicTracks.emplace(name, std::move(clips)).first->second;
}

std::shared_ptr<AudioClip> AudioManager::GetAudioClip(eSoundName name, int index) {
    return Pick(UpdateSound(name), index, ToString(name));
}

std::shared_ptr<AudioClip> AudioManager::GetAudioClip(eMusicName name, int index) {
    return Pick(UpdateMusic(name), index, ToString(name));
}

float AudioManager::LengthOfAudioClip(eSoundName name, int index) {
    // With a negative index and several clips this makes its own random draw, so the length may
    // belong to another clip than the one a separate Shot plays. A fixed index keeps the two in
    // step.
    auto clip = GetAudioClip(name, index);
    return clip ? clip->length() : 0.0f;
}

float AudioManager::LengthOfAudioClip(eMusicName name, int index) {
    auto clip = GetAudioClip(name, index);
    return clip ? clip->length() : 0.0f;
}

bool AudioManager::IsSameMusicClip(const std::shared_ptr<AudioClip>& clip) const {
    Engine::AudioSource* music = MusicSpeaker();
    // Compares the clip objects themselves, not their names; a null clip never matches, even when
    // the speaker has none.
    return music && clip && music->clip == clip;
}

void AudioManager::Shot(eSoundName filename, float volume) {
    Shot(GetAudioClip(filename), volume);
}

void AudioManager::Shot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    if (auto* sound = SoundSpeaker()) sound->PlayOneShot(clip, volume);
}

void AudioManager::ShotWithIndex(eSoundName filename, int index, float volume) {
    Shot(GetAudioClip(filename, index), volume);
}

void AudioManager::PlayMusic(eMusicName filename, bool loop) {
    auto clip = GetAudioClip(filename);
    Engine::AudioSource* music = MusicSpeaker();
    // Checked before the speaker is touched, so a missing clip leaves the present music playing.
    if (!clip || !music) return;
    music->clip = clip;
    music->loop = loop;
    music->Play();
}

void AudioManager::Fade(float volume, float duration) {
    if (!AudioSettings::Music()) return;
    // Moves the mixer group only: neither the stored music volume nor the speaker's own volume
    // changes.
    if (MixerAudioManager* mixer = Mixer()) mixer->FadeMusicVolume(volume, duration);
}

void AudioManager::PauseMusic() {
    if (auto* music = MusicSpeaker()) music->Pause();
}

void AudioManager::ResumeMusic() {
    if (auto* music = MusicSpeaker()) music->UnPause();
}

void AudioManager::StopMusic() {
    if (auto* music = MusicSpeaker()) music->Stop();
}

void AudioManager::StopSFX() {
    if (auto* sound = SoundSpeaker()) sound->Stop();
}

void AudioManager::ChangePitch(float pitch) {
    if (auto* music = MusicSpeaker()) music->pitch = pitch;
}

void AudioManager::SetMasterVolume(float value) {
    // Stored whether or not a mixer exists, so the setting is not lost when there is no
    // AudioPlayer yet.
    AudioSettings::SetMasterVolume(value);
    if (MixerAudioManager* mixer = Mixer()) mixer->ChangeMasterVolume(value);
}

void AudioManager::SetMusicVolume(float value) {
    AudioSettings::SetMusicVolume(value);
    if (MixerAudioManager* mixer = Mixer()) mixer->ChangeMusicVolume(value);
    if (auto* music = MusicSpeaker()) music->volume = value;
}

void AudioManager::SetSFXVolume(float value) {
    AudioSettings::SetSoundFXVolume(value);
    if (MixerAudioManager* mixer = Mixer()) mixer->ChangeSFXVolume(value);
}

void AudioManager::SetMusic(bool on) {
    AudioSettings::SetMusic(on);
    // The switch overwrites the stored volume: a volume of 0.4 becomes 0 when switched off and 1
    // when switched on again. SetSFX and Mute treat their volumes the same way.
    SetMusicVolume(on ? 1.0f : 0.0f);
}

void AudioManager::SetSFX(bool on) {
    AudioSettings::SetSoundFX(on);
    SetSFXVolume(on ? 1.0f : 0.0f);
}

void AudioManager::Mute(bool on) {
    AudioSettings::SetMuteAll(on);
    SetMasterVolume(on ? 0.0f : 1.0f);
}

// Looked up on each call rather than kept, so no pointer outlives the player. Callers must accept
// null, for a missing player as well as an unset speaker.
Engine::AudioSource* AudioManager::MusicSpeaker() const {
    AudioPlayer* player = AudioPlayer::Instance();
    return player ? player->musicSpeaker.Get() : nullptr;
}

Engine::AudioSource* AudioManager::SoundSpeaker() const {
    AudioPlayer* player = AudioPlayer::Instance();
    return player ? player->soundSpeaker.Get() : nullptr;
}

MixerAudioManager* AudioManager::Mixer() const {
    AudioPlayer* player = AudioPlayer::Instance();
    return player ? player->mixerAudioManager.Get() : nullptr;
}

}  // namespace Ombrix::Audio
