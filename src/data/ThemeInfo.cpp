/*
 * Reads the theme catalogue from a content file and answers lookups by skin id. `Load` judges each
 * entry on its own, so one bad entry costs only itself and the order of the file is kept in
 * `listTheme`. `ParseColor` stands apart and works on any text.
 */
#include "data/ThemeInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

using Ombrix::Engine::Content;
using Ombrix::Engine::Log;

const AThemeData* ThemeInfo::GetAThemeDataWithSkinId(int32_t skinId) const {
    // The pointer leads into `listTheme`, so it holds only until that vector changes or this
    // object goes away.
    for (const AThemeData& theme : listTheme)
        if (theme.idThemeInSkinFile == skinId) return &theme;
    return nullptr;
}

ThemeInfo ThemeInfo::Load(const std::string& path) {
    ThemeInfo info;
    auto json = Content::ReadJson(path);
    if (!json) return info;  // logged by Content
    auto list = json->is_object() ? json->find("listTheme") : json->end();
    // The end test must come before `list->is_array()`, because an end iterator may not be
    // dereferenced.
    if (!json->is_object() || list == json->end() || !list->is_array()) {
        Log::Error("Theme list '" + path + "' has no listTheme array");
        return info;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        AThemeData t;
        // `value` gives the default for a missing member but throws when the member has the wrong
        // type.
        try {
            t.name = entry.value("name", "");
            t.maxNameTheme = entry.value("maxNameTheme", "");
            t.idTheme = entry.value("idTheme", 0);
            // The default -1 makes an entry without a skin id fail the range check below.
            t.idThemeInSkinFile = entry.value("idThemeInSkinFile", -1);
            t.levelUnlock = entry.value("levelUnlock", 1);
            t.coinRewardIfUnlockSkin = entry.value("coinRewardIfUnlockSkin", 0);
            t.iconLightTheme = entry.value("iconLightTheme", "");
            t.iconDaskTheme = entry.value("iconDaskTheme", "");
            t.titleLocalize = entry.value("titleLocalize", "");
            t.nextFruitLocalize = entry.value("nextFruitLocalize", "");
            t.reachedLocalize = entry.value("reachedLocalize", "");
            t.customNeedLocalize = entry.value("customNeedLocalize", "");
        } catch (const std::exception& e) {
            Log::Error("Theme list '" + path + "' has a malformed entry: " + e.what());
            continue;
        }
        if (t.idThemeInSkinFile < 0 || t.idThemeInSkinFile > 5) {
            Log::Warning("Theme '" + t.name + "' has no skin S0..S5; left out");
            continue;
        }
        info.listTheme.push_back(std::move(t));
    }
    return info;
}

uint32_t ThemeInfo::ParseColor(const std::string& text, uint32_t fallback) {
    if (text.size() != 7 || text[0] != '#') return fallback;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return fallback;
        // Each digit shifts the earlier ones by four bits: "#00012c" goes 0, 0, 0, 1, 18, 300. Six
        // digits fill at most 24 bits.
        value = value * 16 + uint32_t(digit);
    }
    return value;
}
