#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One selectable language: its name as the language tables know it, and its flag picture's name.
struct LanguageInfo {
    std::string language;
    std::string flag;
};

// The languages a player can choose, in the order the screens show them. A language is its index here.
class LanguageResources {
public:
    static constexpr const char* kContentPath = "LanguageResources.json";

    std::vector<LanguageInfo> listLanguage;

    // The `language` of entry `id`, or "" when the list is empty (an index out of range reads entry 0).
    std::string GetLanguageName(int id) const;
    // The index of the first entry named `name`, or -1.
    int GetIndexOfLanguage(const std::string& name) const;

    // Reads {"listLanguage": [{"language": ..., "flag": ...}]}; a missing or malformed file raises a content
    // fault and gives one entry, English.
    static LanguageResources Load(const std::string& path = kContentPath);
    // False, with `error` set, when `json` is not such a list of 1 to 64 short-named languages.
    static bool FromJson(const nlohmann::json& json, LanguageResources& out, std::string& error);
};
