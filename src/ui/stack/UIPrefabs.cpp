/*
 * Connects the screens' Build functions to their prefab paths and puts together the canvas object
 * that shows them. Register fills the PrefabRegistry, where a path from the content table is
 * looked up, so it has to run before a screen is pushed that way. CreateCanvas makes the object
 * with its components and hands the manager its start list and scene registry.
 */
#include "ui/stack/UIPrefabs.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/appservices/GDPRPopup.h"
#include "ui/appservices/InternetPopUp.h"
#include "ui/appservices/NewVersionUpdatePopup.h"
#include "ui/appservices/QuitGamePopup.h"
#include "ui/boosters/ConfirmItemPopup.h"
#include "ui/home/HomeMenu.h"
#include "ui/home/NewModePopup.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/lose/LosePopup.h"
#include "ui/newfruit/NewFruitPopup.h"
#include "ui/settings/RankPopup.h"
#include "ui/settings/RatePopup.h"
#include "ui/settings/SettingPopup.h"
#include "ui/shop/ShopPopup.h"
#include "ui/skins/NewSkinUnlockPopup.h"
#include "ui/skins/SkinPopup.h"
#include "ui/stack/CanvasFollowDevice.h"
#include "ui/stack/CanvasManager.h"
#include "ui/win/WinPopup.h"

using namespace Ombrix::Engine;

// Only the address of each Build function is stored, so no screen is built here. The path must
// equal the table's resourcePath, while the table's key follows eUIName, and the spellings can
// differ: the name RankPop goes with the path "UI/RankPopup", and GamePlayMenu with
// "UI/GameplayMenu". A new screen needs its line here as well as its name in eUIName.
void UIPrefabs::Register() {
    PrefabRegistry::Register(kGameplayMenu, {"GameplayMenu", &GameplayMenu::Build});
    PrefabRegistry::Register(kSettingPopup, {"SettingPopup", &SettingPopup::Build});
    PrefabRegistry::Register(kRankPopup, {"RankPopup", &RankPopup::Build});
    PrefabRegistry::Register(kLosePopup, {"LosePopup", &LosePopup::Build});
    PrefabRegistry::Register(kRatePopup, {"RatePopup", &RatePopup::Build});
    PrefabRegistry::Register(kHomeMenu, {"HomeMenu", &HomeMenu::Build});
    PrefabRegistry::Register(kNewModePopup, {"NewModePopup", &NewModePopup::Build});
    PrefabRegistry::Register(kConfirmItemPopup, {"ConfirmItemPopup", &ConfirmItemPopup::Build});
    PrefabRegistry::Register(kShopPopup, {"ShopPopup", &ShopPopup::Build});
    PrefabRegistry::Register(kWinPopup, {"WinPopup", &WinPopup::Build});
    PrefabRegistry::Register(kSkinPopup, {"SkinPopup", &SkinPopup::Build});
    PrefabRegistry::Register(kNewFruitPopup, {"NewFruitPopup", &NewFruitPopup::Build});
    PrefabRegistry::Register(kNewSkinUnlockPopup, {"NewSkinUnlockPopup", &NewSkinUnlockPopup::Build});
    PrefabRegistry::Register(kGDPRPopup, {"GDPRPopup", &GDPRPopup::Build});
    PrefabRegistry::Register(kNewVersionUpdatePopup,
                             {"NewVersionUpdatePopup", &NewVersionUpdatePopup::Build});
    PrefabRegistry::Register(kInternetPopUp, {"InternetPopUp", &InternetPopUp::Build});
    PrefabRegistry::Register(kQuitGamePopup, {"QuitGamePopup", &QuitGamePopup::Build});
}

SceneObject* UIPrefabs::CreateCanvas(std::vector<Ombrix::UIManager::eUIName> startMenu,
                                     std::shared_ptr<const Ombrix::UIManager::CanvasPrefAssets> registry) {
    // Holds back activation until the function returns. The manager needs Serializers before it
    // wakes, and the fields can be set only after AddComponent has made it.
    ActivationBatch batch;
    auto* root = UI::RectTransform::Create("Canvas");
    SceneObject* o = root->sceneObject();
    o->AddComponent<UI::Canvas>();
    o->AddComponent<UI::CanvasScaler>();
    o->AddComponent<Ombrix::UIManager::CanvasFollowDevice>();
    auto* manager = o->AddComponent<Ombrix::UIManager::CanvasManager>();
    manager->startMenu = std::move(startMenu);
    // The registry may be null; screens are then found through the content table alone.
    manager->Serializers = std::move(registry);
    return o;
}
