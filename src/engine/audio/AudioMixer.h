#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Ombrix::Engine {

// A tree of mixer groups whose volumes are set in decibels, through parameters exposed by name.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Master with Music and SFX under it; volumes exposed as "MasterVolume", "MusicVolume", "SFXVolume".
    static std::shared_ptr<AudioMixer> CreateDefault();

    // A linear volume as a level: 20·log10(v), v limited to 1 and taken as 0.0001 when 0 or less
    // (so silence is -80 dB).
    static float LinearToDecibel(float volume);
    // A level as a linear gain; -80 dB and below is 0.
    static float DecibelToLinear(float db);

    const std::string& name() const { return name_; }
    // The first group added is the root; a group names its parent, or hangs under the root.
    AudioMixerGroup* AddGroup(const std::string& groupName, const std::string& parentName = "");
    AudioMixerGroup* FindGroup(const std::string& groupName) const;
    AudioMixerGroup* master() const { return groups_.empty() ? nullptr : groups_.front().get(); }

    // Makes the group's volume reachable as `parameter`. False when the group is unknown.
    bool ExposeVolume(const std::string& parameter, const std::string& groupName);
    // Sets an exposed parameter in decibels; false (and nothing changes) for an unknown name.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;
    // The group behind an exposed parameter, or null.
    AudioMixerGroup* ExposedGroup(const std::string& parameter) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*> exposed_;
};

}  // namespace Ombrix::Engine
