/*
 * Turns the JSON table into two lists of keyed tracks, one for music and one for sounds, and finds
 * tracks in them by key. Load reads the content and hands a valid object to FromJson, which passes
 * each array element through ReadEntry. Bad data costs as little as possible: a bad path loses
 * that path, an entry without a key loses that entry, and a missing list is left empty.
 */
#include "presentation/audio/AudioTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::Audio {

using Engine::FormatText;
using Engine::Log;

namespace {
// Key and track of one entry; false (with a warning) when the entry is malformed.
bool ReadEntry(const nlohmann::json& entry, const char* list, size_t index, std::string& key,
               TrackAudio& track) {
    // The order matters: the later tests index into the entry, which needs an object that holds
    // the key.
    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
        Log::Warning(FormatText("AudioTable: entry {0} of {1} has no key", index, list));
        return false;
    }
    key = entry["key"].get<std::string>();
    // Each level is checked before it is indexed, because operator[] on a const JSON object
    // requires the key to exist.
    const auto* paths =
        entry.contains("track") && entry["track"].is_object() && entry["track"].contains("resourcePaths")
            ? &entry["track"]["resourcePaths"]
            : nullptr;
    if (!paths || !paths->is_array()) {
        Log::Warning(FormatText("AudioTable: {0} has no track resource paths", key));
        return true;  // an empty track: the name exists and plays nothing
    }
    for (const auto& p : *paths) {
        if (p.is_string())
            track.resourcePaths.push_back(p.get<std::string>());
        else
            Log::Warning(FormatText("AudioTable: {0} lists a resource path that is not text", key));
    }
    return true;
}
}  // namespace

std::optional<AudioTable> AudioTable::Load(const std::string& path) {
    auto json = Engine::Content::ReadJson(path);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Log::Error(FormatText("AudioTable: {0} is not a JSON object", path));
        return std::nullopt;
    }
    return FromJson(*json);
}

AudioTable AudioTable::FromJson(const nlohmann::json& json) {
    AudioTable table;
    // Direct callers can pass any JSON value; one that is not an object gives an empty table.
    if (!json.is_object()) return table;
    if (auto it = json.find("musicTracksSerializers"); it != json.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            SerializerMusic music;
            if (ReadEntry((*it)[i], "musicTracksSerializers", i, music.key, music.track))
                table.musicTracksSerializers.push_back(std::move(music));
        }
    }
    if (auto it = json.find("soundTracksSerializers"); it != json.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            SerializerSound sound;
            const auto& entry = (*it)[i];
            if (!ReadEntry(entry, "soundTracksSerializers", i, sound.key, sound.track)) continue;
            // When the flag is absent or not a boolean, the struct's default of true stays.
            if (entry.contains("isFrequently") && entry["isFrequently"].is_boolean())
                sound.isFrequently = entry["isFrequently"].get<bool>();
            table.soundTracksSerializers.push_back(std::move(sound));
        }
    }
    return table;
}

// A linear search, so the first of two equal keys wins. The pointer refers into the vector and
// dangles once that vector is changed or the table is destroyed.
const TrackAudio* AudioTable::FindMusic(const std::string& key) const {
    for (const auto& m : musicTracksSerializers)
        if (m.key == key) return &m.track;
    return nullptr;
}

const TrackAudio* AudioTable::FindSound(const std::string& key) const {
    for (const auto& s : soundTracksSerializers)
        if (s.key == key) return &s.track;
    return nullptr;
}

}  // namespace Ombrix::Audio
