/*
 * Keeps one map of the settings in memory, filled by Loaded on the first read or change and
 * written out by Save after a change. An unset optional means the file has not been read yet; an
 * empty map means it was read and gave nothing. The map has no lock, so calls must not overlap
 * between threads.
 */
#include "engine/platform/StoredSettings.h"

#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

namespace Ombrix::Engine {

namespace {

constexpr size_t kMaxBytes = size_t(64) << 10;

std::optional<std::map<std::string, int32_t>>& Values() {
    static std::optional<std::map<std::string, int32_t>> values;
    return values;
}

std::string PathOfFile() {
    const std::string& folder = DataFolder::Path();
    // An empty path means there is no data folder; Loaded and Save both stop on it.
    return folder.empty() ? std::string() : folder + "/" + StoredSettings::kFileName;
}

std::map<std::string, int32_t>& Loaded() {
    auto& values = Values();
    if (values) return *values;
    // Set before the file is read, so a failed read leaves an empty map and is not tried again
    // until Reset.
    values.emplace();
    const std::string path = PathOfFile();
    if (path.empty()) return *values;
    std::string bytes, error;
    switch (AtomicFile::ReadAll(path, bytes, &error, kMaxBytes)) {
        case AtomicFile::ReadResult::Missing:
            return *values;
        case AtomicFile::ReadResult::Failed:
            Log::Error(std::string(StoredSettings::kFileName) + " could not be read: " + error);
            return *values;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    auto doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(std::string(StoredSettings::kFileName) + " is damaged; its values are reset");
        return *values;
    }
    for (const auto& [key, value] : doc.items())
        if (value.is_number_integer()) {
            int64_t v = value.get<int64_t>();
            // 3000000000 is above INT32_MAX, so its key stays unset instead of wrapping to a
            // negative number.
            if (v >= INT32_MIN && v <= INT32_MAX) (*values)[key] = int32_t(v);
        }
    return *values;
}

void Save() {
    const std::string path = PathOfFile();
    if (path.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : Loaded()) doc[key] = value;
    std::string error;
    if (!AtomicFile::Replace(path, doc.dump(), &error))
        Log::Error(std::string(StoredSettings::kFileName) + " could not be written: " + error);
}

}  // namespace

int32_t StoredSettings::GetInt(const std::string& key, int32_t fallback) {
    const auto& values = Loaded();
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

void StoredSettings::SetInt(const std::string& key, int32_t value) {
    auto& values = Loaded();
    auto it = values.find(key);
    // An equal value costs no write, but a new key is stored even when its value is the caller's
    // usual fallback.
    if (it != values.end() && it->second == value) return;
    values[key] = value;
    Save();
}

bool StoredSettings::HasKey(const std::string& key) {
    return Loaded().count(key) != 0;
}

void StoredSettings::Reset() {
    Values().reset();
}

}  // namespace Ombrix::Engine
