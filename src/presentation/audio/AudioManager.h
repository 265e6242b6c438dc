#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frame/SingletonComponent.h"
#include "presentation/audio/AudioAsset.h"
#include "presentation/audio/AudioTable.h"
#include "presentation/audio/eMusicName.h"
#include "presentation/audio/eSoundName.h"

namespace Ombrix::Audio {

class MixerAudioManager;

// Plays music and sound effects by name on the speakers of the AudioPlayer. A name's clips come from the
// manager's own asset or, on first use, from the audio table; one of them is picked at random per play.
// Volumes and switches are the player's settings (AudioSettings), applied when the manager starts.
class AudioManager : public SingletonComponent<AudioManager> {
public:
    AudioAsset Serializers;
    std::map<eMusicName, ClipList> MusicTracks;
    std::map<eSoundName, ClipList> SoundTracks;
    std::string audioTablePath = AudioTable::kPath;

    void Awake() override;
    void Start() override;
    // Fills the tracks from the manager's own asset; the first entry of a name wins.
    void UpdateKey();

    // One random clip of the sound, once on the sound speaker, over whatever plays.
    void Shot(eSoundName filename, float volume = 1.0f);
    void Shot(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.0f);
    void ShotWithIndex(eSoundName filename, int index = 0, float volume = 1.0f);

    // One random clip of the music on the music speaker, started, looping as asked.
    void PlayMusic(eMusicName filename, bool loop = true);
    // Only while the music switch is on: fades the music group to `volume` over `duration` seconds.
    void Fade(float volume, float duration = 1.0f);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void StopSFX();
    void ChangePitch(float pitch);

    // Store the setting and apply it. The music volume goes to the music group and to the music speaker.
    void SetMasterVolume(float value);
    void SetMusicVolume(float value);
    void SetSFXVolume(float value);
    // Store the switch and set the matching volume to 1 (on) or 0 (off).
    void SetMusic(bool on);
    void SetSFX(bool on);
    // Stores MuteAll and sets the master volume to 0 (on) or 1 (off).
    void Mute(bool on);

    // The clip at `index`, or a random one for a negative index; null when there is none.
    std::shared_ptr<Engine::AudioClip> GetAudioClip(eMusicName name, int index = -1);
    std::shared_ptr<Engine::AudioClip> GetAudioClip(eSoundName name, int index = -1);
    float LengthOfAudioClip(eMusicName name, int index = -1);
    float LengthOfAudioClip(eSoundName name, int index = -1);
    bool IsSameMusicClip(const std::shared_ptr<Engine::AudioClip>& clip) const;

    // The clips of a name, loading them from the audio table the first time.
    const ClipList& UpdateSound(eSoundName name);
    const ClipList& UpdateMusic(eMusicName name);

private:
    const AudioTable* Table();
    ClipList LoadTrack(const TrackAudio* track, std::string_view name);
    Engine::AudioSource* MusicSpeaker() const;
    Engine::AudioSource* SoundSpeaker() const;
    MixerAudioManager* Mixer() const;

    std::optional<AudioTable> table_;
    bool tableLoaded_ = false;
};

}  // namespace Ombrix::Audio
