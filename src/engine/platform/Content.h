#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Ombrix::Engine {

// Read-only game content, by path relative to the content folder ("fruits.json", "sounds/pop1.wav").
class Content {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    static std::string PathOf(const std::string& relativePath);
    static bool Exists(const std::string& relativePath);

    // Largest file read whole (sounds, fonts), and largest JSON table; the biggest shipped ones are
    // about 1.4 MB and 120 KB.
    static constexpr size_t kMaxFileBytes = size_t(16) << 20;
    static constexpr size_t kMaxJsonBytes = size_t(1) << 20;

    // Logs an error and returns nothing when the file is missing, not a regular file, larger than
    // `maxBytes` or unreadable.
    static std::optional<std::string> ReadText(const std::string& relativePath,
                                               size_t maxBytes = kMaxFileBytes);
    // Logs an error and returns nothing when the file cannot be read as above or is not valid JSON.
    static std::optional<nlohmann::json> ReadJson(const std::string& relativePath,
                                                  size_t maxBytes = kMaxJsonBytes);
    // A table the game cannot run without: as ReadJson, and a file that cannot be read raises a
    // ContentFault naming it.
    static std::optional<nlohmann::json> ReadTable(const std::string& relativePath,
                                                   size_t maxBytes = kMaxJsonBytes);
    // ReadTable without raising the fault: its line goes to `error` (safe on any thread).
    static std::optional<nlohmann::json> TryReadTable(const std::string& relativePath, std::string& error,
                                                      size_t maxBytes = kMaxJsonBytes);
    // The JSON of `text`, or nothing with `error` set; never throws.
    static std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& error);
};

}  // namespace Ombrix::Engine
