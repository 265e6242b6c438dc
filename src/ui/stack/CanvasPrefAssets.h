#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "ui/stack/eUIName.h"
#include "ui/stack/eUIType.h"

namespace Ombrix::UIManager {

// One screen of the scene registry.
struct CanvasPrefAssetItem {
    // The name as text, kept for editing; not read at run time.
    std::string _key = "None";
    eUIName key = eUIName::None;
    eUIType type = eUIType::Menu;
    // The template: a prefab whose root holds the screen's BaseUI.
    Engine::Prefab ui;
};

// The scene's own list of screens; each name at most once.
struct CanvasPrefAssets {
    std::vector<CanvasPrefAssetItem> uiAsset;
};

}  // namespace Ombrix::UIManager
