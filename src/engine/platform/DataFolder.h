#pragma once

#include <string>

namespace Ombrix::Engine {

// The persistent per-user data folder: the one given at start (--data-dir), else SDL's pref path for the
// application. Empty when neither can be had (logged once); nothing can be saved then.
class DataFolder {
public:
    // Uses `folder` from now on, creating it when missing. An empty text goes back to the pref path.
    static void SetPath(const std::string& folder);
    // Without a trailing slash.
    static const std::string& Path();
    // Organisation and application names of the pref path.
    static void SetApplication(const std::string& organisation, const std::string& application);
    // Forgets the chosen folder (tests).
    static void Reset();
};

}  // namespace Ombrix::Engine
