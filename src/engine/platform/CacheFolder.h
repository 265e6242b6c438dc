#pragma once

#include <string>

namespace Ombrix::Engine {

// The application's temporary cache folder: files the app can lose at any time (pictures to share). The
// one given with SetPath, else "cache" inside the persistent data folder. Made when first asked for.
class CacheFolder {
public:
    // Uses `folder` from now on; an empty text goes back to the default.
    static void SetPath(const std::string& folder);
    // Without a trailing slash; empty when there is no folder to use (logged).
    static std::string Path();
    // `name` inside the folder; empty when there is no folder.
    static std::string File(const std::string& name);
};

}  // namespace Ombrix::Engine
