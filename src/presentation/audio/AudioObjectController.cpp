/*
 * Plays, stops and fades sound on one AudioSource belonging to the component's object. Clips asked
 * for by name come from AudioManager through ClipOf, while playback goes to the object's own
 * source. Methods that start a sound go through PlayableSource, which insists on an active source;
 * those that stop or adjust it use Source, which also accepts a disabled one. Start subscribes to
 * the pause and mute events, and OnDestroy undoes this.
 */
#include "presentation/audio/AudioObjectController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "presentation/audio/AudioManager.h"

namespace Ombrix::Audio {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Log;

namespace {
// One body serves both name enums, with the overloads of GetAudioClip choosing the track list.
// Without a manager the clip is null, and the play methods then do nothing.
template <class Name>
std::shared_ptr<AudioClip> ClipOf(Name name, int index) {
    AudioManager* manager = AudioManager::Instance();
    return manager ? manager->GetAudioClip(name, index) : nullptr;
}
}  // namespace

void AudioObjectController::Start() {
    if (!audioSource) audioSource = sceneObject()->GetComponent<AudioSource>();
    if (!audioSource) Log::Error("AudioSource is Null");
    // Each registration here has a matching removal in OnDestroy, bound to the same object and
    // method. An added event needs both halves.
    EventDispatcher::RegisterListener(
        EventID::PauseGame, EventHandler::Bind(this, &AudioObjectController::PauseGameEventRegisterListener));
    EventDispatcher::RegisterListener(
        EventID::ContinueGame,
        EventHandler::Bind(this, &AudioObjectController::ContinueGameEventRegisterListener));
    EventDispatcher::RegisterListener(
        EventID::Mute, EventHandler::Bind(this, &AudioObjectController::MuteEventRegisterListener));
    EventDispatcher::RegisterListener(
        EventID::Unmute, EventHandler::Bind(this, &AudioObjectController::UnmuteEventRegisterListener));
    subscribed_ = true;
}

void AudioObjectController::OnDestroy() {
    // The flag is still false if the component is destroyed before Start ran, when there is
    // nothing to remove.
    if (!subscribed_) return;
    subscribed_ = false;
    EventDispatcher::RemoveListener(
        EventID::PauseGame, EventHandler::Bind(this, &AudioObjectController::PauseGameEventRegisterListener));
    EventDispatcher::RemoveListener(
        EventID::ContinueGame,
        EventHandler::Bind(this, &AudioObjectController::ContinueGameEventRegisterListener));
    EventDispatcher::RemoveListener(
        EventID::Mute, EventHandler::Bind(this, &AudioObjectController::MuteEventRegisterListener));
    EventDispatcher::RemoveListener(
        EventID::Unmute, EventHandler::Bind(this, &AudioObjectController::UnmuteEventRegisterListener));
}

// Finds the source on demand and keeps it in audioSource, so later calls and the const getters see
// it.
AudioSource* AudioObjectController::Source() {
    // Play requests can come before Start (a SetAudioEnable waking on the same object).
    if (!audioSource && sceneObject()) audioSource = sceneObject()->GetComponent<AudioSource>();
    return audioSource.Get();
}

AudioSource* AudioObjectController::PlayableSource() {
    AudioSource* source = Source();
    if (!source) {
        Log::Error("AudioSource is Null");
        return nullptr;
    }
    if (!source->isActiveAndEnabled()) {
        Log::Warning("AudioSource is Disable");
        return nullptr;
    }
    return source;
}

void AudioObjectController::ShotAudioClip(eSoundName name, int index, float volume) {
    ShotAudioClip(ClipOf(name, index), volume);
}

void AudioObjectController::ShotAudioClip(eMusicName name, int index, float volume) {
    ShotAudioClip(ClipOf(name, index), volume);
}

void AudioObjectController::ShotAudioClip(const std::shared_ptr<AudioClip>& clip, float volume) {
    AudioSource* source = PlayableSource();
    // The source is checked before the clip, so a missing or disabled source is logged even when
    // the clip is null too.
    if (!source || !clip) return;
    // The volume stays on the source afterwards. With the default argument, a value set earlier
    // through SetVolume is replaced by 1.
    source->volume = volume;
    source->clip = clip;
    source->Play();
}

void AudioObjectController::ShotAudioClipNoAdd(eSoundName name, int index) {
    ShotAudioClipNoAdd(ClipOf(name, index));
}

void AudioObjectController::ShotAudioClipNoAdd(eMusicName name, int index) {
    ShotAudioClipNoAdd(ClipOf(name, index));
}

void AudioObjectController::ShotAudioClipNoAdd(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = PlayableSource();
    if (!source || !clip) return;
    // Leaves the source's clip and volume as they are, so the one-shot is heard at whatever volume
    // was last set.
    source->PlayOneShot(clip);
}

void AudioObjectController::ClearAudioClip() {
    if (AudioSource* source = Source()) {
        source->Stop();
        // Unlike StopAudioClip, this also lets go of the clip, so a later Play does not bring it
        // back.
        source->clip = nullptr;
    }
}

void AudioObjectController::StopAudioClip() {
    if (AudioSource* source = Source()) source->Stop();
}

void AudioObjectController::Play() {
    if (AudioSource* source = PlayableSource()) source->Play();
}

void AudioObjectController::Pause() {
    if (AudioSource* source = Source()) source->Pause();
}

void AudioObjectController::UnPause() {
    if (AudioSource* source = Source()) source->UnPause();
}

bool AudioObjectController::Mute() const {
    // The const getters read the field without searching for a source. If none was set and neither
    // Start nor Source has found one, they answer false or 0.
    return audioSource && audioSource->mute;
}

void AudioObjectController::SetMute(bool value) {
    if (AudioSource* source = Source()) source->mute = value;
}

bool AudioObjectController::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

bool AudioObjectController::Loop() const {
    return audioSource && audioSource->loop;
}

void AudioObjectController::SetLoop(bool value) {
    if (AudioSource* source = Source()) source->loop = value;
}

float AudioObjectController::Volume() const {
    return audioSource ? audioSource->volume : 0.0f;
}

void AudioObjectController::SetVolume(float value) {
    if (AudioSource* source = Source()) source->volume = value;
}

float AudioObjectController::SpatialBlend() const {
    return audioSource ? audioSource->spatialBlend : 0.0f;
}

void AudioObjectController::SetSpatialBlend(float value) {
    if (AudioSource* source = Source()) source->spatialBlend = std::clamp(value, 0.0f, 1.0f);
}

void AudioObjectController::FadeVolume(float volume, float fadeSpeed, std::function<void()> callback) {
    // Comes first, so two fades never write the volume in turn. The callback of a fade cut short
    // here does not run.
    fade_.Stop();
    AudioSource* source = Source();
    if (!source) {
        Log::Error("AudioSource is Null");
        return;
    }
    float target = std::clamp(volume, 0.0f, 1.0f);
    // Here the volume is set directly and the callback runs before FadeVolume returns. A duration
    // of 0 needs this path, because the loop in FadeRoutine would not run and the volume would
    // stay unchanged.
    if (fadeSpeed <= 0.0f || !isActiveAndEnabled()) {
        source->volume = target;
        if (callback) callback();
        return;
    }
    // The start volume is read now, after any earlier fade has stopped, so a new fade continues
    // from the level that one had reached.
    fade_ = StartRoutine(FadeRoutine(Engine::Ref<AudioSource>(source), source->volume, target, fadeSpeed,
                                     std::move(callback)));
}

Engine::Routine AudioObjectController::FadeRoutine(Engine::Ref<AudioSource> source, float from, float to,
                                                   float duration, std::function<void()> callback) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Engine::NextFrame{};
        // The source can be destroyed between frames; the fade then ends without its callback.
        if (!source) co_return;
        elapsed += Engine::Time::unscaledDeltaTime;
        // Worked out from the start value, so rounding does not build up. From 0.2 to 0.8 over 2
        // s, 0.5 s elapsed gives 0.35 and 1 s gives 0.5. The cap keeps a last frame that
        // overshoots, say at 2.1 s, from passing the target.
        source->volume = from + (to - from) * std::min(elapsed / duration, 1.0f);
    }
    if (callback) callback();
}

float AudioObjectController::LengthOfClip(eSoundName name, int index) {
    // A negative index draws a clip anew, so among several clips this may measure a different one
    // than a separate play call picks.
    auto clip = ClipOf(name, index);
    return clip ? clip->length() : 0.0f;
}

float AudioObjectController::LengthOfClip(eMusicName name, int index) {
    auto clip = ClipOf(name, index);
    return clip ? clip->length() : 0.0f;
}

void AudioObjectController::PauseGameEventRegisterListener(Engine::Component*, const EventPayload*) {
    Pause();
}

void AudioObjectController::ContinueGameEventRegisterListener(Engine::Component*, const EventPayload*) {
    UnPause();
}

void AudioObjectController::MuteEventRegisterListener(Engine::Component*, const EventPayload*) {
    // Uses the source's mute flag and leaves its volume alone, so unmuting needs no remembered
    // level.
    SetMute(true);
}

void AudioObjectController::UnmuteEventRegisterListener(Engine::Component*, const EventPayload*) {
    SetMute(false);
}

}  // namespace Ombrix::Audio
