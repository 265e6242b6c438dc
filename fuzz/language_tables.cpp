// The language readers: any bytes as a language table (languages/*.json) and as the list of selectable
// languages (LanguageResources.json); the terms read are then translated with a parameter.
#include <cstdlib>
#include <map>

#include "FuzzInput.h"
#include "data/LanguageResources.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Content.h"

using Ombrix::Engine::Localization;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = Ombrix::Engine::Content::ParseJson(FuzzInput::Text(data, size), error);
    if (!json) return 0;
    std::string language;
    std::map<std::string, std::string> terms;
    if (Localization::ParseTable(*json, language, terms, error)) {
        if (language.empty()) std::abort();
        size_t budget = 64;
        for (const auto& [term, text] : terms) {
            if (budget-- == 0) break;
            Localization::ApplyParams(text, {{"VALUE", "12"}, {term.substr(0, 8), "x"}});
        }
    }
    LanguageResources resources;
    if (LanguageResources::FromJson(*json, resources, error)) {
        if (resources.listLanguage.empty()) std::abort();
        resources.GetIndexOfLanguage(resources.GetLanguageName(int(size)));
    } else if (!resources.listLanguage.empty()) {
        std::abort();
    }
    return 0;
}
