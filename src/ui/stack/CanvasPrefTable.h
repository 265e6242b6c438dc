#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/stack/eUIType.h"

namespace Ombrix::UIManager {

struct SettingUI {
    eUIType UIType = eUIType::Menu;
    // Prefab path of the screen's template in the PrefabRegistry.
    std::string resourcePath;
};

struct UISerializer {
    // An eUIName name, such as "SkinPopup".
    std::string key;
    SettingUI settingUI;
};

// The screens the scene registry does not list, from the content table "CanvasPrefTable":
//   {"Serializers": [{"key": "SettingPopup", "settingUI": {"UIType": "Popup", "resourcePath":
//   "UI/SettingPopup"}}]}
// UIType is a layer name or its number.
struct CanvasPrefTable {
    static constexpr const char* kPath = "CanvasPrefTable";

    std::vector<UISerializer> Serializers;

    // The first entry with exactly this key.
    const UISerializer* Find(const std::string& key) const;

    // False with a reason when the JSON is not such a table.
    static bool FromJson(const nlohmann::json& json, CanvasPrefTable& out, std::string& error);
    // From "<resourcePath>.json" in the content folder; an empty table (and a content fault) when it is
    // missing or damaged.
    static CanvasPrefTable Load(const std::string& resourcePath = kPath);
};

}  // namespace Ombrix::UIManager
