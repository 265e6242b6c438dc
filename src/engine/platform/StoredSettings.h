#pragma once

#include <cstdint>
#include <string>

namespace Ombrix::Engine {

// Small named integers kept across runs in "settings.json" of the data folder. Read once on first use; a
// missing or damaged file reads as empty (a damaged one is logged). Each change replaces the file whole;
// without a data folder the values live for this run only.
class StoredSettings {
public:
    static constexpr const char* kFileName = "settings.json";

    static int32_t GetInt(const std::string& key, int32_t fallback);
    static void SetInt(const std::string& key, int32_t value);
    static bool HasKey(const std::string& key);

    // Forgets what was read, so the next use reads the file again (tests).
    static void Reset();
};

}  // namespace Ombrix::Engine
