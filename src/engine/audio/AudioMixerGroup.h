#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Ombrix::Engine {

class AudioMixer;

// One group of a mixer: a volume in decibels applied on top of its parent's.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
        : mixer_(mixer), name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    AudioMixer* mixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    // Clamped to [-80, 20] dB; -80 dB is silence.
    void SetVolumeDb(float db);
    // Linear gain of this group and every group above it.
    float EffectiveVolume() const;

private:
    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace Ombrix::Engine
