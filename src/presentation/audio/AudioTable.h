#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Ombrix::Audio {

struct TrackAudio {
    std::vector<std::string> resourcePaths;  // content paths of the clips, in order
};

struct SerializerMusic {
    std::string key;  // an eMusicName name
    TrackAudio track;
};

struct SerializerSound {
    std::string key;  // an eSoundName name
    TrackAudio track;
    bool isFrequently = true;
};

// The content table "AudioTable": the clips of every music and sound name.
class AudioTable {
public:
    static constexpr const char* kPath = "AudioTable.json";

    std::vector<SerializerMusic> musicTracksSerializers;
    std::vector<SerializerSound> soundTracksSerializers;

    // Logs and returns nothing when the file is missing or not JSON; malformed entries are skipped with a
    // warning.
    static std::optional<AudioTable> Load(const std::string& path = kPath);
    static AudioTable FromJson(const nlohmann::json& json);

    // The first entry with that key, or null.
    const TrackAudio* FindMusic(const std::string& key) const;
    const TrackAudio* FindSound(const std::string& key) const;
};

}  // namespace Ombrix::Audio
