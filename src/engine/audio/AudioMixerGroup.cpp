/*
 * Keeps a level in range and multiplies gains up to the root: -20 dB under -20 dB gives 0.01, and
 * one silent group silences those below it.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace Ombrix::Engine {

void AudioMixerGroup::SetVolumeDb(float db) {
    volumeDb_ = std::clamp(db, AudioMixer::kSilentDb, AudioMixer::kMaxDb);
}

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= AudioMixer::DecibelToLinear(g->volumeDb_);
    return gain;
}

}  // namespace Ombrix::Engine
