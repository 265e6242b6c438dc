#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcher.h"
#include "presentation/audio/eMusicName.h"
#include "presentation/audio/eSoundName.h"

namespace Ombrix::Audio {

// The own sound of an object (a looping hum, a positional effect). Follows the game's pause and mute events.
class AudioObjectController : public Engine::Component {
public:
    // Taken from the same object when the component starts, if not set.
    Engine::Ref<Engine::AudioSource> audioSource;

    void Start() override;
    void OnDestroy() override;

    // Set volume and clip and play, replacing what plays. A negative index picks a random clip.
    void ShotAudioClip(eSoundName name, int index = -1, float volume = 1.0f);
    void ShotAudioClip(eMusicName name, int index = -1, float volume = 1.0f);
    void ShotAudioClip(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.0f);
    // Play once over what plays.
    void ShotAudioClipNoAdd(eSoundName name, int index = -1);
    void ShotAudioClipNoAdd(eMusicName name, int index = -1);
    void ShotAudioClipNoAdd(const std::shared_ptr<Engine::AudioClip>& clip);

    void ClearAudioClip();
    void StopAudioClip();
    void Play();
    void Pause();
    void UnPause();

    bool Mute() const;
    void SetMute(bool value);
    bool IsPlaying() const;
    bool Loop() const;
    void SetLoop(bool value);
    float Volume() const;
    void SetVolume(float value);
    float SpatialBlend() const;
    // Clamped to 0..1.
    void SetSpatialBlend(float value);

    // Stops a running fade, then moves the source volume linearly to `volume` (clamped to 0..1) over
    // `fadeSpeed` seconds of unscaled time and runs `callback`.
    void FadeVolume(float volume, float fadeSpeed, std::function<void()> callback = {});
    float LengthOfClip(eSoundName name, int index = -1);
    float LengthOfClip(eMusicName name, int index = -1);

    void PauseGameEventRegisterListener(Engine::Component* sender, const EventPayload* payload);
    void ContinueGameEventRegisterListener(Engine::Component* sender, const EventPayload* payload);
    void MuteEventRegisterListener(Engine::Component* sender, const EventPayload* payload);
    void UnmuteEventRegisterListener(Engine::Component* sender, const EventPayload* payload);

private:
    Engine::AudioSource* Source();
    // The source, if it may play now; otherwise logs why and gives null.
    Engine::AudioSource* PlayableSource();
    static Engine::Routine FadeRoutine(Engine::Ref<Engine::AudioSource> source, float from, float to,
                                       float duration, std::function<void()> callback);

    Engine::RoutineHandle fade_;
    bool subscribed_ = false;
};

}  // namespace Ombrix::Audio
