#pragma once

#include <memory>
#include <vector>

#include "ui/stack/eUIName.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::UIManager {
struct CanvasPrefAssets;
}

// The screens' prefabs by the paths the content table "CanvasPrefTable" names, and the game's canvas.
class UIPrefabs {
public:
    static constexpr const char* kGameplayMenu = "UI/GameplayMenu";
    static constexpr const char* kSettingPopup = "UI/SettingPopup";
    static constexpr const char* kRankPopup = "UI/RankPopup";
    static constexpr const char* kLosePopup = "UI/LosePopup";
    static constexpr const char* kRatePopup = "UI/RatePopup";
    static constexpr const char* kHomeMenu = "UI/HomeMenu";
    static constexpr const char* kNewModePopup = "UI/NewModePopup";
    static constexpr const char* kConfirmItemPopup = "UI/ConfirmItemPopup";
    static constexpr const char* kShopPopup = "UI/ShopPopup";
    static constexpr const char* kWinPopup = "UI/WinPopup";
    static constexpr const char* kSkinPopup = "UI/SkinPopup";
    static constexpr const char* kNewFruitPopup = "UI/NewFruitPopup";
    static constexpr const char* kNewSkinUnlockPopup = "UI/NewSkinUnlockPopup";
    static constexpr const char* kGDPRPopup = "UI/GDPRPopup";
    static constexpr const char* kNewVersionUpdatePopup = "UI/NewVersionUpdatePopup";
    static constexpr const char* kInternetPopUp = "UI/InternetPopUp";
    static constexpr const char* kQuitGamePopup = "UI/QuitGamePopup";

    // Registers every screen prefab in the PrefabRegistry (again is harmless).
    static void Register();
    // The canvas object of a scene: Canvas, CanvasScaler, CanvasFollowDevice and CanvasManager, with the
    // start list and an optional scene registry, at the root of the active scene.
    static Ombrix::Engine::SceneObject* CreateCanvas(
        std::vector<Ombrix::UIManager::eUIName> startMenu,
        std::shared_ptr<const Ombrix::UIManager::CanvasPrefAssets> registry = nullptr);
};
