#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {

// Plays clips on its scene object: one main clip (Play, Stop, Pause, loop) and any number of overlapping
// one-shots. Output goes through a mixer group. Sound runs on unscaled time: pausing the game does not pause
// a source, Pause does. Deactivating the object stops every sound of the source.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed as far as timing goes; the device plays at the clip's own pitch
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D; kept for the game, sounds are not placed in space
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    // Starts `clip` from the beginning, replacing the main clip if it plays; one-shots go on.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at `volumeScale` times the source volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    // Something of this source sounds (paused sounds do not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Playback position of the main clip in seconds (wraps when looping).
    float time() const;
    // Sounds of this source still going, paused ones included.
    size_t voiceCount() const { return voices_.size(); }
    // Linear output level: volume, mute and the groups above it.
    float OutputVolume() const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        AudioVoice device;
        float scale = 1.0f;
        float position = 0.0f;
        float appliedVolume = -1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
    };

    void StartVoice(const std::shared_ptr<AudioClip>& voiceClip, float scale, bool voiceLoop, bool oneShot);
    bool Advance(Voice& voice, float dt);
    void StopMain();

    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace Ombrix::Engine
