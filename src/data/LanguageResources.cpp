/*
 * Reads the language list from content, checks it, and translates between a language's name and
 * its index. FromJson accepts the whole list or nothing, and Load puts English into an empty
 * result, so a list obtained from Load has at least one entry.
 */
#include "data/LanguageResources.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

std::string LanguageResources::GetLanguageName(int id) const {
    if (listLanguage.empty()) return "";
    // The -1 that GetIndexOfLanguage gives for an unknown name lands here too and reads entry 0.
    if (id < 0 || id >= int(listLanguage.size())) id = 0;
    return listLanguage[size_t(id)].language;
}

int LanguageResources::GetIndexOfLanguage(const std::string& name) const {
    for (size_t i = 0; i < listLanguage.size(); ++i)
        if (listLanguage[i].language == name) return int(i);
    return -1;
}

bool LanguageResources::FromJson(const nlohmann::json& json, LanguageResources& out, std::string& error) {
    constexpr size_t kMaxLanguages = 64, kMaxNameLength = 64;
    out.listLanguage.clear();
    auto list = json.is_object() ? json.find("listLanguage") : json.end();
    if (list == json.end() || !list->is_array() || list->empty() || list->size() > kMaxLanguages) {
        error = "\"listLanguage\" is not a list of 1 to " + std::to_string(kMaxLanguages) + " languages";
        return false;
    }
    // The limit counts bytes, not characters: 22 three-byte letters make 66 bytes and are refused.
    auto shortText = [&](const nlohmann::json& value) {
        return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxNameLength;
    };
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        // Presence is tested before the const operator[], whose behaviour is undefined for a
        // missing key.
        if (!entry.is_object() || !entry.contains("language") || !shortText(entry["language"]) ||
            entry["language"].get_ref<const std::string&>().empty() ||
            (entry.contains("flag") && !shortText(entry["flag"]))) {
            error = "entry " + std::to_string(i) + " has no short text \"language\" and \"flag\"";
            // Entries accepted earlier go as well: a bad entry 3 drops entries 0 to 2.
            out.listLanguage.clear();
            return false;
        }
        out.listLanguage.push_back({entry["language"].get<std::string>(),
                                    entry.contains("flag") ? entry["flag"].get<std::string>() : ""});
    }
    return true;
}

LanguageResources LanguageResources::Load(const std::string& path) {
    LanguageResources resources;
    if (auto json = Ombrix::Engine::Content::ReadTable(path)) {
        std::string error;
        if (!FromJson(*json, resources, error))
            Ombrix::Engine::ContentFault::Raise("LanguageResources: " + path + " is damaged: " + error);
    }
    // Serves a missing file and a rejected one alike.
    if (resources.listLanguage.empty()) resources.listLanguage.push_back({"English", "en"});
    return resources;
}
