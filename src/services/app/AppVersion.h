#pragma once

#include <string>
#include <vector>

// The running build's version text and the test of the store's list of current versions.
class AppVersion {
public:
    // Set by the app at start (the build's version); tests set their own.
    static inline std::string running = "0.0.0";

    // A newer build is in the store: the list is not empty and holds no entry equal to `version` (exact,
    // case-sensitive text).
    static bool NewerListed(const std::vector<std::string>& listVersion, const std::string& version);
};
