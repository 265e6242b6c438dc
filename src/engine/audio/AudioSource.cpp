/*
 * Plays clips as voices: one main voice from Play, plus one-shots that may overlap it. Starting a
 * voice works out its level, asks AudioDevice to play it, records the play and keeps the voice
 * even when the device gave no channel, so isPlaying and time also work in silent runs. Update
 * then passes on volume changes and drops voices that have ended, and disabling or destroying the
 * source stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Ombrix::Engine {

float AudioSource::OutputVolume() const {
    if (mute) return 0.0f;
    float gain = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixerGroup* group = outputAudioMixerGroup.Get()) gain *= group->EffectiveVolume();
    return gain;
}

void AudioSource::StartVoice(const std::shared_ptr<AudioClip>& voiceClip, float scale, bool voiceLoop,
                             bool oneShot) {
    Voice voice;
    voice.clip = voiceClip;
    voice.scale = std::max(scale, 0.0f);
    voice.loop = voiceLoop;
    voice.oneShot = oneShot;
    // Group gain can reach 10 or more, so the product is capped: volume 0.5 through a +20 dB group
    // would be 5 and plays at 1.
    float level = std::min(OutputVolume() * voice.scale, 1.0f);
    voice.device = AudioDevice::Start(*voiceClip, voiceLoop, level);
    voice.appliedVolume = level;

    AudioPlayRecord record;
    record.clip = voiceClip->name();
    record.source = name();
    if (AudioMixerGroup* group = outputAudioMixerGroup.Get()) record.group = group->name();
    record.volume = level;
    record.loop = voiceLoop;
    record.oneShot = oneShot;
    record.frame = Time::frameCount;
    AudioDevice::Record(std::move(record));
    voices_.push_back(std::move(voice));
}

void AudioSource::StopMain() {
    for (auto& v : voices_)
        if (!v.oneShot) AudioDevice::Stop(v.device);
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
}

void AudioSource::Play() {
    // Comes before the checks, so Play on an inactive source or without a clip still ends the
    // earlier main voice. One-shots play on.
    StopMain();
    if (!clip || !isActiveAndEnabled()) return;
    paused_ = false;
    StartVoice(clip, 1.0f, loop, false);
}

void AudioSource::Stop() {
    for (auto& v : voices_) AudioDevice::Stop(v.device);
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    for (auto& v : voices_) {
        v.paused = true;
        AudioDevice::Pause(v.device);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    for (auto& v : voices_) {
        v.paused = false;
        AudioDevice::Resume(v.device);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    StartVoice(oneShot, volumeScale, false, true);
}

bool AudioSource::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
    for (auto& v : voices_)
        if (!v.oneShot) return v.position;
    return 0.0f;
}

// Moves a voice on by `dt` seconds; false once it has ended.
bool AudioSource::Advance(Voice& voice, float dt) {
    if (voice.paused) return true;
    float length = voice.clip->length();
    // A negative pitch also moves the position forward.
    voice.position += dt * std::fabs(pitch);
    if (voice.loop && length > 0.0f) voice.position = std::fmod(voice.position, length);
    // On the device the mixer decides when a voice ends. Off it the clock does: a 2 s clip at
    // pitch 2 ends after 1 s.
    if (voice.device.onDevice()) return AudioDevice::IsPlaying(voice.device);
    // A looping clip without length ends at once; the same test above keeps fmod from dividing by
    // 0.
    return voice.loop ? length > 0.0f : voice.position < length;
}

void AudioSource::Update() {
    float level = OutputVolume();
    for (auto& v : voices_) {
        float wanted = std::min(level * v.scale, 1.0f);
        // Calls the device only when the level changed, through volume, mute or a mixer group.
        if (wanted != v.appliedVolume) {
            AudioDevice::SetVolume(v.device, wanted);
            v.appliedVolume = wanted;
        }
    }
    // Unscaled, so slowing or stopping game time leaves the voices' clocks running.
    float dt = Time::unscaledDeltaTime;
    std::erase_if(voices_, [&](Voice& v) { return !Advance(v, dt); });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Ombrix::Engine
