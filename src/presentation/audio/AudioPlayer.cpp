/*
 * Builds and wires the object that carries the music speaker, the sound speaker and the mixer
 * manager. Create makes the hierarchy in code and sets the references. Awake fills those still
 * empty by searching the object, then routes both speakers to their mixer groups.
 */
#include "presentation/audio/AudioPlayer.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::Audio {

using Engine::AudioSource;
using Engine::SceneObject;

AudioPlayer* AudioPlayer::Create(Engine::Transform* parent) {
    Engine::ActivationBatch batch;
    SceneObject* root = SceneObject::Create("AudioPlayer", parent);
    auto* mixer = root->AddComponent<MixerAudioManager>();
    // Awake finds the speakers by these child names, so a rename must be made in both places.
    auto* music = SceneObject::Create("MusicSpeaker", root->transform())->AddComponent<AudioSource>();
    music->loop = true;
    auto* sound = SceneObject::Create("SoundSpeaker", root->transform())->AddComponent<AudioSource>();
    auto* player = root->AddComponent<AudioPlayer>();
    player->mixerAudioManager = mixer;
    player->musicSpeaker = music;
    player->soundSpeaker = sound;
    return player;
}

void AudioPlayer::Awake() {
    SingletonComponent<AudioPlayer>::Awake();
    if (isDuplicate()) return;
    // Only empty references are looked up, so ones assigned beforehand are kept.
    if (!mixerAudioManager)
        mixerAudioManager = sceneObject()->GetComponentInChildren<MixerAudioManager>(true);
    auto speaker = [this](const char* child) -> AudioSource* {
        SceneObject* o = sceneObject()->Find(child);
        return o ? o->GetComponent<AudioSource>() : nullptr;
    };
    if (!musicSpeaker) musicSpeaker = speaker("MusicSpeaker");
    if (!soundSpeaker) soundSpeaker = speaker("SoundSpeaker");
    if (!mixerAudioManager) return;
    // A speaker that already has an output group keeps it.
    if (musicSpeaker && !musicSpeaker->outputAudioMixerGroup)
        musicSpeaker->outputAudioMixerGroup = mixerAudioManager->MusicGroup();
    if (soundSpeaker && !soundSpeaker->outputAudioMixerGroup)
        soundSpeaker->outputAudioMixerGroup = mixerAudioManager->SoundFXGroup();
}

}  // namespace Ombrix::Audio
