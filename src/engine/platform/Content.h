#pragma once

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
    // Logs an error and returns nothing when the file is missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& relativePath);
    // Logs an error and returns nothing when the file is missing or not valid JSON.
    static std::optional<nlohmann::json> ReadJson(const std::string& relativePath);
};

}  // namespace Ombrix::Engine
