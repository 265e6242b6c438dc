#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Ombrix::Engine {

// Named values put into a translation: "LEVEL {VALUE}" with {"VALUE", "12"} reads "LEVEL 12".
using LocalizationParams = std::vector<std::pair<std::string, std::string>>;

// The game's languages and their terms. Each language is one JSON table in the content folder
// ({"language": "English", "terms": {"READY": "READY", ...}}), listed by a list file. A term missing from
// the current language reads as the first language's text, then as the term itself, and is logged once.
class Localization {
public:
    // Reads the list file (an array of table paths, content-relative). False when nothing could be read;
    // the package then answers every term with the term itself.
    // A table that cannot be read raises a content fault and is skipped.
    static bool Load(const std::string& listPath = "languages/languages.json");
    // One table's language and terms; false, with `error` set, when it is not such a table.
    static bool ParseTable(const nlohmann::json& json, std::string& language,
                           std::map<std::string, std::string>& terms, std::string& error);
    static constexpr size_t kMaxLanguages = 64;
    static constexpr size_t kMaxNameLength = 64;
    static void Clear();

    static const std::vector<std::string>& Languages();
    static bool HasLanguage(const std::string& name);
    // Unknown names are logged and leave the current language as it was. Listeners hear every real change.
    static bool SetCurrentLanguage(const std::string& name);
    static const std::string& CurrentLanguage();

    static bool HasTerm(const std::string& language, const std::string& term);
    static std::vector<std::string> Terms(const std::string& language);
    static std::string Translate(const std::string& term, const LocalizationParams& params = {});
    static std::string TranslateIn(const std::string& language, const std::string& term,
                                   const LocalizationParams& params = {});
    // Replaces each "{NAME}" with its value; unknown names stay as they are.
    static std::string ApplyParams(std::string text, const LocalizationParams& params);

    // The system language's English name ("English", "French"...), from the environment's locale.
    static std::string SystemLanguage();

    using Listener = std::function<void()>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace Ombrix::Engine
