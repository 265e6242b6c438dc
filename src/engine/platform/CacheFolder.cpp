/*
 * Works out the cache folder afresh on each request and creates it before handing out a path. File
 * builds on Path and passes its empty result on.
 */
#include "engine/platform/CacheFolder.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace Ombrix::Engine {

namespace {
std::string& Given() {
    static std::string given;
    return given;
}
}  // namespace

void CacheFolder::SetPath(const std::string& folder) {
    // Trailing slashes are cut so File adds the only separator: "/tmp/c//" becomes "/tmp/c". A
    // lone "/" stays, since an empty text would select the default.
    Given() = folder;
    while (Given().size() > 1 && Given().back() == '/') Given().pop_back();
}

std::string CacheFolder::Path() {
    std::string folder = Given();
    if (folder.empty()) {
        const std::string& data = DataFolder::Path();
        if (data.empty()) {
            Log::Error("CacheFolder: no data folder to keep the cache in");
            return {};
        }
        folder = data + "/cache";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("CacheFolder: cannot create '" + folder + "': " + ec.message());
        return {};
    }
    return folder;
}

std::string CacheFolder::File(const std::string& name) {
    std::string folder = Path();
    return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace Ombrix::Engine
