#pragma once

#include <cstdint>

#include "engine/routine/RoutineScheduler.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"
#include "gameplay/board/AimedFruit.h"
#include "gameplay/board/BoardAim.h"
#include "gameplay/board/BoardFruits.h"
#include "gameplay/board/BoardHud.h"
#include "gameplay/board/BoardMascot.h"
#include "gameplay/board/BoardSaver.h"
#include "gameplay/board/BoardSetup.h"
#include "gameplay/board/BoardStats.h"
#include "gameplay/board/BoosterState.h"
#include "gameplay/board/ComboPraise.h"
#include "gameplay/board/DropHint.h"
#include "gameplay/board/FruitMerges.h"
#include "gameplay/board/NewKindWatch.h"
#include "gameplay/board/SpawnOdds.h"
#include "gameplay/board/WarningLine.h"
#include "gameplay/fruit/FruitBoard.h"
#include "gameplay/level/LevelOrders.h"

// The board: the face that the game flow, the screens and the app call. It links the scene (BoardSetup),
// and hands each job to the part that owns its state: the finger (aim), the waiting fruit (aimed), the
// odds of the next kind (odds), the fruits on the board (fruits), merges, combos and praise (combo), the
// mascot, the warning line, the new-kind watch (newKinds), the saved board (saver) and the level's order
// (orders). It asks the game being played through BoardGame and shows on the HUD through Hud().
class LevelController : public Ombrix::SingletonComponent<LevelController>,
                        public BoardSetup,
                        public FruitBoard {
public:
    using NewFruitShowInfo = NewKindWatch::NewFruitShowInfo;

    BoardStats stats;
    BoardFruits fruits{*this, *this};
    SpawnOdds odds;
    AimedFruit aimed{*this, fruits};
    BoardAim aim;
    ComboPraise combo{*this};
    BoardMascot mascot{*this};
    WarningLine warning{*this};
    NewKindWatch newKinds;
    LevelOrders orders{*this, *this, Hud()};
    BoardSaver saver{*this, fruits};
    FruitMerges merges{fruits, combo, orders, stats};
    BoosterState boosters;
    DropHint hint;
    // A popup covers the board: no input, no spawn.
    bool isShowPopup = false;

    // The HUD links, filled by the game's set-up.
    static BoardHud& Hud();

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Called by the game flow.
    void StartGame();
    void ResetDataLevel(bool clearDataLevel);
    void SetStatusGamePlayingWaitTime();
    void SetMascotDead();

    // Called by screens.
    void PauseForPopup() { isShowPopup = true; }
    void AddNewFruit(int32_t IdNewFruit);
    void CheckShowNewFruitIfClosePopup();
    void CheckShowPopupNewFruit(int32_t idFruit, Ombrix::Engine::Vector3 position, bool isCheckWithPopup);
    void ShowWarningLine(bool isShow) { warning.ShowWarningLine(isShow); }

    // The waiting fruit.
    int32_t FindIdFruitNextSpawn() { return odds.FindIdFruitNextSpawn(); }
    void StartSpawn(int32_t idFruit, float timeDelay);
    void SpawnNewFruitInTop(int32_t idFruit);
    void DropFruit();
    // A fruit of the template `kind` taken from the pool onto this board.
    Fruit* TakeFruit(Ombrix::ObjectPool::ePrefabPool kind, Ombrix::Engine::Vector3 position) {
        return fruits.Take(kind, position);
    }

    void SetSkinMascot() { mascot.SetSkinMascot(); }
    // The HUD's layout for the mode, and the drop hint of a game that begins.
    void ShowUIModeLevel();
    // The drop hint that fits the screen now (endless mode, until the game's first drop).
    void CheckShowGameplayTut();

    // Saved board: written when the app loses focus or closes, put back when a game of the mode starts.
    void SaveFruit();
    void ClearDataSave();
    void LoadSavedBoard();
    void LoadSaveBoardModeLevel();

    virtual void UpdateSkin(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);

    // What the fruits report.
    void FruitLanded(Fruit& fruit) override { fruits.UpdateFruitList(&fruit, true); }
    void FruitRemoved(Fruit& fruit) override { fruits.UpdateFruitList(&fruit, false); }
    void FruitsMerged(Fruit& fruit, Fruit& other, Ombrix::Engine::Vector3 point) override {
        merges.Merge(fruit, other, point);
    }
    void FruitCrossedLine(Fruit& fruit) override { aimed.DestroyForLose(&fruit); }
    void FruitGrown(Fruit& fruit) override;
    void FruitCleared(Fruit& fruit) override;
    void ClearForVictory(Fruit& fruit) override;
    float DeadY() const override { return deadY; }
    bool IsGameLost() const override;
    int KindToDestroy() const override { return boosters.idFruitDestroyWithItem; }

private:
    bool LevelMode() const;
    // The order's progress on the HUD, entry by entry.
    void ShowOrderProgress() const;
    void ShowFreshOrder();
    void ChangeCamera(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);

    Ombrix::Engine::RoutineHandle newFruitRoutine_;
    bool listening_ = false;
};
