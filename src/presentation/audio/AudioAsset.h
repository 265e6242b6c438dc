#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "presentation/audio/eMusicName.h"
#include "presentation/audio/eSoundName.h"

namespace Ombrix::Audio {

using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

struct MusicAssetItem {
    std::string _key = "None";
    eMusicName key = eMusicName::None;
    ClipList listAudio;
};

struct SoundAssetItem {
    std::string _key = "None";
    eSoundName key = eSoundName::None;
    ClipList listAudio;
};

// Clips the audio manager carries itself; names it does not list come from the audio table.
struct AudioAsset {
    std::vector<MusicAssetItem> musicAsset;
    std::vector<SoundAssetItem> soundAsset;
};

}  // namespace Ombrix::Audio
