#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "frame/SingletonComponent.h"
#include "presentation/audio/MixerAudioManager.h"

namespace Ombrix::Audio {

// Holds the outputs: the mixer and the two speakers (music, sound effects).
class AudioPlayer : public SingletonComponent<AudioPlayer> {
public:
    Engine::Ref<MixerAudioManager> mixerAudioManager;
    Engine::Ref<Engine::AudioSource> musicSpeaker;
    Engine::Ref<Engine::AudioSource> soundSpeaker;

    // "AudioPlayer" with its mixer and the children "MusicSpeaker" (looping, into the music group) and
    // "SoundSpeaker" (into the effect group).
    static AudioPlayer* Create(Engine::Transform* parent = nullptr);

    // Fills what was left unset from its own object and the speaker children, and routes the speakers.
    void Awake() override;
};

}  // namespace Ombrix::Audio
