#pragma once

#include "presentation/audio/AudioSettingsStore.h"

namespace Ombrix::Audio {

// The player's sound settings as the player data keeps them (each change stored at once).
class GameDataAudioSettings : public AudioSettingsStore {
public:
    bool GetBool(eAudioSetting key) const override;
    void SetBool(eAudioSetting key, bool value) override;
    float GetFloat(eAudioSetting key) const override;
    void SetFloat(eAudioSetting key, float value) override;

    // Plugs the player data in for the run.
    static void Install();
};

}  // namespace Ombrix::Audio
