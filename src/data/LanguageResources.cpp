#include "data/LanguageResources.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

std::string LanguageResources::GetLanguageName(int id) const {
    if (listLanguage.empty()) return "";
    if (id < 0 || id >= int(listLanguage.size())) id = 0;
    return listLanguage[size_t(id)].language;
}

int LanguageResources::GetIndexOfLanguage(const std::string& name) const {
    for (size_t i = 0; i < listLanguage.size(); ++i)
        if (listLanguage[i].language == name) return int(i);
    return -1;
}

LanguageResources LanguageResources::Load(const std::string& path) {
    LanguageResources resources;
    if (auto json = Ombrix::Engine::Content::ReadJson(path)) {
        const auto list = json->value("listLanguage", nlohmann::json::array());
        for (const auto& entry : list) {
            if (!entry.is_object() || !entry.contains("language") || !entry["language"].is_string()) continue;
            resources.listLanguage.push_back({entry["language"].get<std::string>(), entry.value("flag", "")});
        }
    }
    if (resources.listLanguage.empty()) {
        Ombrix::Engine::Log::Error("LanguageResources: no language in " + path + "; English only");
        resources.listLanguage.push_back({"English", "en"});
    }
    return resources;
}
