/*
 * Wires the HUD, the popups, the board and the game flow together by filling their host structs
 * with small callbacks. None of the callbacks keeps a pointer to its target. They look the target
 * up when they are called, so linking can happen before the menus and the board exist, and a call
 * made while a target is missing does nothing or returns a neutral value. Data for the HUD and
 * popups is pulled from the board, the flow and the player data, while the board and the flow push
 * their changes out to the HUD and the screen stack.
 */
#include "app/GameLinks.h"

#include "app/BoosterLinks.h"

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/level/LevelOrders.h"
#include "ui/home/HomeMenu.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/lose/ChangeRenderTexture.h"
#include "ui/lose/LosePopup.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIArgs.h"
#include "ui/win/WinPopup.h"

using namespace Ombrix::Engine;

namespace {

// Where the loss popup leads: the home menu, and the level's order progress.
void ConnectLosePopup() {
    LosePopupHost& host = LosePopup::Host();
    host.goHome = [] {
        if (HomeMenu::IsInstanceValid()) HomeMenu::Instance()->GoHome();
    };
    host.playClick = [](bool isModeEndless) {
        if (HomeMenu::IsInstanceValid()) HomeMenu::Instance()->PlayClick(isModeEndless);
    };
    // The counts are copied into a new vector, so the popup's list does not change when the
    // board's does. Without a board the list is empty, and the caller must cope with that.
    host.completedFruits = [] {
        if (!LevelController::IsInstanceValid()) return std::vector<int>{};
        const auto& made = LevelController::Instance()->orders.listCompleteFruit;
        return std::vector<int>(made.begin(), made.end());
    };
}

// Where the win popup leads, and who gave the order.
void ConnectWinPopup() {
    WinPopupHost& host = WinPopup::Host();
    host.goHome = [] {
        if (HomeMenu::IsInstanceValid()) HomeMenu::Instance()->GoHome();
    };
    host.playClick = [](bool isModeEndless) {
        if (HomeMenu::IsInstanceValid()) HomeMenu::Instance()->PlayClick(isModeEndless);
    };
    // Customer 1 stands in when there is no HUD to ask.
    host.idCustomer = [] {
        GameplayMenu* menu = GameplayMenu::TryInstance();
        return menu ? menu->idCustomer : 1;
    };
}

// What the HUD reads of the board, the game flow and the player data.
void ConnectHud() {
    GameplayMenuHost& host = GameplayMenu::Host();
    host.score = [] {
        return GameWatermelonManager::IsInstanceValid() ? GameWatermelonManager::Instance()->Score : 0;
    };
    // The first rank entry is taken as the best score, so the list has to be kept best first. The
    // emptiness test must come before front(), which is undefined on an empty list.
    host.bestScore = [] {
        if (!GameData::IsInstanceValid() || GameData::Instance()->ListScoreRank().empty()) return 0;
        return int(GameData::Instance()->ListScoreRank().front());
    };
    // Board and flow are checked separately, so one is still paused when the other is missing.
    // Resuming, below, goes through the board alone.
    host.pauseForPopup = [] {
        if (LevelController::IsInstanceValid()) LevelController::Instance()->PauseForPopup();
        if (GameWatermelonManager::IsInstanceValid()) GameWatermelonManager::Instance()->Pause();
    };
    host.resumeFromPopup = [] {
        if (LevelController::IsInstanceValid()) LevelController::Instance()->SetStatusGamePlayingWaitTime();
    };
    // An id the catalog does not hold gets scale 1, which leaves the picture at its own size. The
    // skeleton path below is an empty string in that case.
    host.fruitScaleUI = [](int id) {
        const AFruit* f = FruitCatalog().Find(id);
        return f ? f->numberScaleUI : 1.0f;
    };
    host.fruitSkeletonPath = [](int id) {
        const AFruit* f = FruitCatalog().Find(id);
        return f ? f->skeletonDataAsset : std::string();
    };
    host.selectedSkinId = [] {
        return GameData::IsInstanceValid() ? int(GameData::Instance()->SkinSelectedID()) : 0;
    };
    // The validity test comes first so that Instance() is not reached without a manager. With no
    // manager the answer is false, which the HUD reads as not being in level mode.
    host.isLevelMode = [] {
        return GameWatermelonManager::IsInstanceValid() &&
               GameWatermelonManager::Instance()->gameMode == GameManager::GameModeName::Level;
    };
    // Falls back to level 1, not 0, when there is no player data, as currentLevelInModeLevel does.
    host.levelUnlockedInModeLevel = [] {
        return GameData::IsInstanceValid() ? int(GameData::Instance()->LevelUnlockedInModeLevel()) : 1;
    };
    // Each pair is the fruit id, then the amount wanted: an order for three of fruit 5 becomes {5,
    // 3}. The pairs keep the sequence of the level's orders.
    host.levelOrders = [] {
        std::vector<std::pair<int, int>> orders;
        for (const AFruitOrder& order : LevelOrders::CurrentOrder())
            orders.emplace_back(order.idFruit, order.number);
        return orders;
    };
    host.levelProgress = [] {
        if (!LevelController::IsInstanceValid()) return std::vector<int>{};
        const auto& made = LevelController::Instance()->orders.listCompleteFruit;
        return std::vector<int>(made.begin(), made.end());
    };
    host.snapshotSprite = [] {
        return ChangeRenderTexture::IsInstanceValid() ? ChangeRenderTexture::Instance()->SaveSprite
                                                      : Texture();
    };
    host.currentLevelInModeLevel = [] {
        return GameData::IsInstanceValid() ? int(GameData::Instance()->CurrentLevelInModeLevel()) : 1;
    };
}

// What the board shows on the HUD.
void ConnectBoard() {
    BoardHud& hud = LevelController::Hud();
    hud.showNextFruit = [](int kind) {
        if (GameplayMenu* menu = GameplayMenu::TryInstance()) menu->UpdateNextFruit(kind);
    };
    // Plain progress and a delivery end in the same HUD call. This one passes false and a zero
    // point because it has no place on the board to give; showOrderDelivery passes true and the
    // point it was handed.
    hud.showOrderProgress = [](int index, int made) {
        if (GameplayMenu* menu = GameplayMenu::TryInstance())
            menu->UpdateTextMissionFruit(index, made, false, Vector3::Zero());
    };
    hud.showOrderDelivery = [](int index, int made, Vector3 from) {
        if (GameplayMenu* menu = GameplayMenu::TryInstance())
            menu->UpdateTextMissionFruit(index, made, true, from);
    };
    // Returns true only when the popup was really pushed. A missing canvas manager and a push that
    // yields null both give false, so the board can tell that no popup opened.
    hud.openNewFruitPopup = [](int kind, Vector3 at) {
        using Ombrix::UIManager::CanvasManager;
        CanvasManager* screens = CanvasManager::TryInstance();
        return screens && screens->Push(Ombrix::UIManager::eUIName::NewFruitPopup,
                                        Ombrix::UIManager::MakeUIArgs(kind, at)) != nullptr;
    };
    hud.showOrderTargets = [] {
        if (GameplayMenu* menu = GameplayMenu::TryInstance()) menu->InitFruitTargetInLevel();
    };
    hud.showCustomerPanel = [] {
        if (GameplayMenu* menu = GameplayMenu::TryInstance()) menu->ShowCustomerNeedPanel();
    };
    hud.boosterLessonDue = [] {
        GameplayMenu* menu = GameplayMenu::TryInstance();
        return menu && menu->CheckShowBooter();
    };
    // ShowUIModeLevel runs in both modes; levelMode only decides the last step. The bar is
    // switched on each time, which also undoes an earlier showBoosterBar(false).
    hud.showModeLayout = [](bool levelMode) {
        GameplayMenu* menu = GameplayMenu::TryInstance();
        if (!menu) return;
        menu->ShowUIModeLevel();
        // The boosters' bar: in level mode the level decides which show; endless games have all four.
        if (auto* bottom = menu->bottomObj.Get()) bottom->sceneObject()->SetActive(true);
        if (!levelMode) BoosterLinks::ShowAllBoosters(*menu);
    };
    // A missing HUD and an empty bottomObj handle both end as a null pointer here, so one test
    // covers the two cases.
    hud.showBoosterBar = [](bool show) {
        GameplayMenu* menu = GameplayMenu::TryInstance();
        if (auto* bottom = menu ? menu->bottomObj.Get() : nullptr) bottom->sceneObject()->SetActive(show);
    };
}

// The screens the game flow opens.
void ConnectFlow() {
    // Nothing is reported back to the flow: without a canvas manager the popup is simply not
    // opened. The win popup works the same way.
    GameWatermelonManager::Screens().openLosePopup = [] {
        using Ombrix::UIManager::CanvasManager;
        if (CanvasManager* screens = CanvasManager::TryInstance())
            screens->Push(Ombrix::UIManager::eUIName::LosePopup);
    };
    GameWatermelonManager::Screens().openWinPopup = [] {
        using Ombrix::UIManager::CanvasManager;
        if (CanvasManager* screens = CanvasManager::TryInstance())
            screens->Push(Ombrix::UIManager::eUIName::WinPopup);
    };
    // Unlike the two popups, this is an effect inside the HUD, so it goes to the menu and not to
    // the screen stack.
    GameWatermelonManager::Screens().showLevelDone = [] {
        if (GameplayMenu* menu = GameplayMenu::TryInstance()) menu->SetEffectDoneLevelInBarFruit();
    };
}

}  // namespace

// Call this before the HUD, the board or the flow uses its host. The game scene does so right
// after the persistent managers and UI prefabs are set up, ahead of creating the board and the
// canvas.
void GameLinks::Connect() {
    ConnectHud();
    ConnectLosePopup();
    ConnectWinPopup();
    ConnectBoard();
    ConnectFlow();
    BoosterLinks::Connect();
}
