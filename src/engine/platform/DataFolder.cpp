/*
 * Works out the player data folder on first use and keeps the answer until a change drops it. The
 * setters only store their input and reset the cached result; Path then runs Resolve, which
 * prefers the given folder to SDL's pref path. An empty result is cached as well, so its error is
 * not repeated on later calls.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
struct DataFolderState {
    std::string given;
    std::optional<std::string> resolved;
    std::string organisation = "Ombrix";
    std::string application = "OrchardTumble";
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

// Keeps a lone slash, which is the root folder: "/data//" becomes "/data" and "/" stays "/".
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string Resolve(const DataFolderState& s) {
    if (!s.given.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(s.given, ec);
        // A failed creation is only logged; the given folder is still returned, with no fall back
        // to the pref path.
        if (ec) Log::Error("DataFolder: cannot create '" + s.given + "': " + ec.message());
        return WithoutTrailingSlash(s.given);
    }
    char* pref = SDL_GetPrefPath(s.organisation.c_str(), s.application.c_str());
    if (!pref) {
        Log::Error(std::string("DataFolder: no persistent data folder (") + SDL_GetError() +
                   "); player data is kept in memory only. Give one with --data-dir");
        return {};
    }
    std::string folder = WithoutTrailingSlash(pref);
    SDL_free(pref);
    return folder;
}
}  // namespace

void DataFolder::SetPath(const std::string& folder) {
    auto& s = State();
    s.given = folder;
    s.resolved.reset();
}

// The reference points into the cached value, so it must not be held across SetPath,
// SetApplication or Reset.
const std::string& DataFolder::Path() {
    auto& s = State();
    if (!s.resolved) s.resolved = Resolve(s);
    return *s.resolved;
}

void DataFolder::SetApplication(const std::string& organisation, const std::string& application) {
    auto& s = State();
    s.organisation = organisation;
    s.application = application;
    s.resolved.reset();
}

void DataFolder::Reset() {
    auto& s = State();
    s.given.clear();
    s.resolved.reset();
}

}  // namespace Ombrix::Engine
