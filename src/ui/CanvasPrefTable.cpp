/*
 * Turns a JSON list of UI entries into a table and looks entries up by key. Load reads the file,
 * passes it to FromJson, and clears the table when parsing fails, so its caller gets either the
 * whole list or an empty table.
 */
#include "ui/CanvasPrefTable.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::UIManager {

// Scans in list order, so the first of two entries with the same key wins; FromJson accepts
// duplicates. The pointer leads into Serializers and must not be kept across a reload of the
// table.
const UISerializer* CanvasPrefTable::Find(const std::string& key) const {
    for (auto& s : Serializers)
        if (s.key == key) return &s;
    return nullptr;
}

// Stops at the first bad entry and leaves the ones before it in `out`: if entry 2 is bad, entries
// 0 and 1 are already there.
bool CanvasPrefTable::FromJson(const nlohmann::json& json, CanvasPrefTable& out, std::string& error) {
    out.Serializers.clear();
    if (!json.is_object() || !json.contains("Serializers") || !json["Serializers"].is_array()) {
        error = "no \"Serializers\" list";
        return false;
    }
    const auto& list = json["Serializers"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = "entry " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            error = where + " has no text \"key\"";
            return false;
        }
        UISerializer s;
        s.key = entry["key"].get<std::string>();
        if (!entry.contains("settingUI") || !entry["settingUI"].is_object()) {
            error = where + " (" + s.key + ") has no \"settingUI\"";
            return false;
        }
        const auto& setting = entry["settingUI"];
        if (!setting.contains("resourcePath") || !setting["resourcePath"].is_string()) {
            error = where + " (" + s.key + ") has no text \"settingUI.resourcePath\"";
            return false;
        }
        s.settingUI.resourcePath = setting["resourcePath"].get<std::string>();
        // UIType may be absent, which keeps the default. An integer is parsed through its decimal
        // text, 2 as "2"; any other JSON kind leaves `type` empty and is rejected below.
        if (setting.contains("UIType")) {
            const auto& t = setting["UIType"];
            std::optional<eUIType> type;
            if (t.is_string())
                type = ParseUIType(t.get<std::string>());
            else if (t.is_number_integer())
                type = ParseUIType(std::to_string(t.get<int>()));
            if (!type) {
                error = where + " (" + s.key + ") has an unknown \"settingUI.UIType\"";
                return false;
            }
            s.settingUI.UIType = *type;
        }
        out.Serializers.push_back(std::move(s));
    }
    return true;
}

CanvasPrefTable CanvasPrefTable::Load(const std::string& resourcePath) {
    CanvasPrefTable table;
    auto json = Engine::Content::ReadJson(resourcePath + ".json");  // logs a missing or unparsable file
    if (!json) return table;
    std::string error;
    if (!FromJson(*json, table, error)) {
        Engine::Log::Error("CanvasPrefTable: " + resourcePath + " is damaged: " + error);
        table.Serializers.clear();
    }
    return table;
}

}  // namespace Ombrix::UIManager
