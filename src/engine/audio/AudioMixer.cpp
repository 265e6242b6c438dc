/*
 * Builds a tree of volume groups and sets their levels in decibels through parameter names. The
 * mixer owns the groups, and a parameter is a plain pointer to one, so a group must be added
 * before it is exposed. Groups are held by unique_ptr and none is removed, so these pointers stay
 * valid while the list grows.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Ombrix::Engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_shared<AudioMixer>("MasterMixer");
    // Has to come first: the first group becomes the root, and the next two look it up by name.
    mixer->AddGroup("Master");
    mixer->AddGroup("Music", "Master");
    mixer->AddGroup("SFX", "Master");
    mixer->ExposeVolume("MasterVolume", "Master");
    mixer->ExposeVolume("MusicVolume", "Music");
    mixer->ExposeVolume("SFXVolume", "SFX");
    return mixer;
}

float AudioMixer::LinearToDecibel(float volume) {
    float v = std::min(volume, 1.0f);
    // Written as a negated test so that NaN is caught as well. Halving the volume costs about 6
    // dB: 0.5 gives -6.02.
    if (!(v > 0.0f)) v = 0.0001f;
    return std::max(20.0f * std::log10(v), kSilentDb);
}

float AudioMixer::DecibelToLinear(float db) {
    // Makes silence exactly 0, where the formula would still give 0.0001 at -80 dB. At the top, 20
    // dB is a gain of 10.
    if (db <= kSilentDb) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& groupName, const std::string& parentName) {
    if (FindGroup(groupName)) {
        Log::Warning("AudioMixer: group " + groupName + " already exists in " + name_);
        return FindGroup(groupName);
    }
    // In an empty mixer master() is null, which gives the root its null parent.
    AudioMixerGroup* parent = parentName.empty() ? master() : FindGroup(parentName);
    if (!parentName.empty() && !parent) {
        Log::Error("AudioMixer: parent group " + parentName + " was not found in " + name_);
        parent = master();
    }
    groups_.push_back(std::make_unique<AudioMixerGroup>(this, groupName, parent));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (auto& g : groups_)
        if (g->name() == groupName) return g.get();
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, const std::string& groupName) {
    AudioMixerGroup* group = FindGroup(groupName);
    if (!group) return false;
    // Exposing a name again points it at the new group.
    exposed_[parameter] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto it = exposed_.find(parameter);
    // A find, since operator[] would add a null group under the unknown name.
    if (it == exposed_.end()) return false;
    it->second->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    db = it->second->volumeDb();
    return true;
}

AudioMixerGroup* AudioMixer::ExposedGroup(const std::string& parameter) const {
    auto it = exposed_.find(parameter);
    return it == exposed_.end() ? nullptr : it->second;
}

}  // namespace Ombrix::Engine
