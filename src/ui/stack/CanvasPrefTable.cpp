/*
 * Turns the JSON of the screen table into a CanvasPrefTable and looks up its entries by key.
 * SerializerTable does the general work of finding, reading and loading; the function handed to
 * Read adds the checks on "settingUI". A check that fails leaves its reason in error and returns
 * false.
 */
#include "ui/stack/CanvasPrefTable.h"

#include <optional>

#include "frame/SerializerTable.h"

namespace Ombrix::UIManager {

const UISerializer* CanvasPrefTable::Find(const std::string& key) const {
    return SerializerTable::Find(Serializers, key);
}

bool CanvasPrefTable::FromJson(const nlohmann::json& json, CanvasPrefTable& out, std::string& error) {
    return SerializerTable::Read(
        json, out.Serializers, error,
        [](const nlohmann::json& entry, UISerializer& s, const std::string& where, std::string& error) {
            if (!entry.contains("settingUI") || !entry["settingUI"].is_object()) {
                error = where + " has no \"settingUI\"";
                return false;
            }
            const auto& setting = entry["settingUI"];
            if (!setting.contains("resourcePath") || !SerializerTable::IsShortText(setting["resourcePath"])) {
                error = where + " has no text \"settingUI.resourcePath\"";
                return false;
            }
            s.settingUI.resourcePath = setting["resourcePath"].get<std::string>();
            // UIType may be left out: the field then keeps its value, which is Menu in a fresh
            // UISerializer.
            if (setting.contains("UIType")) {
                const auto& t = setting["UIType"];
                std::optional<eUIType> type;
                // A number is turned into text so that ParseUIType takes both forms: 1 is passed
                // as "1".
                if (t.is_string())
                    type = ParseUIType(t.get<std::string>());
                else if (t.is_number_integer())
                    type = ParseUIType(std::to_string(t.get<int>()));
                // Unknown names and values of another kind, such as 1.5 or null, both end here
                // with type empty.
                if (!type) {
                    error = where + " has an unknown \"settingUI.UIType\"";
                    return false;
                }
                s.settingUI.UIType = *type;
            }
            return true;
        });
}

CanvasPrefTable CanvasPrefTable::Load(const std::string& resourcePath) {
    return SerializerTable::Load<CanvasPrefTable>(resourcePath, "CanvasPrefTable");
}

}  // namespace Ombrix::UIManager
