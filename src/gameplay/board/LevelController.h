#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/FruitData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

class Fruit;

// Counts of one run of the board, for reports and bots.
struct BoardStats {
    int drops = 0;
    int merges = 0;
    int maxKind = -1;
    std::vector<int> spawnedKinds;  // fruits dropped from the top, by kind
};

// The board: reads the touch, aims and drops the fruit, spawns the next one, chooses kinds from the tuned
// odds, keeps the list of fruits on the board, shows combos, praise and merge bursts, drives the mascot and
// the warning line, and reacts to the loss.
class LevelController : public Ombrix::SingletonComponent<LevelController> {
public:
    struct NewFruitShowInfo {
        int32_t id = 0;
        Ombrix::Engine::Vector3 position;
    };

    Ombrix::Engine::Ref<Ombrix::Engine::Transform> parentOfListFruit;
    float minX = -5.5f;  // inner walls of the container, world units
    float maxX = 5.5f;
    Ombrix::Engine::Ref<Ombrix::Engine::Transform> startPosition;
    float deadY = 4.0f;  // world units
    Ombrix::Engine::Ref<Ombrix::Engine::Camera> myCamera;
    bool isTouchEnd = false;
    bool isPointerUIClick = false;
    Ombrix::Engine::Vector3 OldPosition;
    Ombrix::Engine::Vector3 touchPosition;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> line;
    Ombrix::Engine::Ref<Ombrix::Engine::Renderer2D> lineWarning;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> mascotCloudObj;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonAnimation> mascotSke;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> effectMascotDisable;
    Ombrix::Engine::Vector3 firstPositionCombo;
    Ombrix::Engine::Vector2 minPosSpawnEffectComboLeft, maxPosSpawnEffectComboLeft;
    Ombrix::Engine::Vector2 minPosSpawnEffectComboRight, maxPosSpawnEffectComboRight;
    Ombrix::Engine::Vector3 currentPositionCombo;
    bool isShowPopup = false;
    std::vector<Ombrix::Engine::Ref<Fruit>> fruitList;
    Ombrix::Engine::Ref<Fruit> currentFruit;
    bool isCanMoveCurrentFruit = false;
    bool isSpawnFruit = false;
    int32_t idNextFruit = 0;
    int32_t idFruidNewSpawnForShowPopup = 7;
    bool isShowPopupNewFruit = false;
    std::vector<int32_t> listPercentRandomSpawnFruit;
    float coinEarnCombo = 1.0f;
    std::vector<NewFruitShowInfo> listNewFruitShowInfo;
    float deltaX = 0.02f;
    int32_t value = 0;
    int32_t deltaPercent = 0;

    // Booster state the input reads (the boosters themselves come later).
    bool isUseItemPlate = false;
    bool isUseItemShuffle = false;
    bool isUseItemKnife = false;
    int32_t idFruitDestroyWithItem = -1;

    BoardStats stats;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Called by fruits.
    void UpdateFruitList(Fruit* fruit, bool isAddFruit);
    void AddCombo(int32_t combo, Ombrix::Engine::Vector3 positionContact);
    void ShowVfxCombo(Ombrix::Engine::Vector3 posVfx, float scale);
    void CheckShowPopupNewFruit(int32_t idFruit, Ombrix::Engine::Vector3 position, bool isCheckWithPopup);
    void DestroyCurrentFruitWithLose(Fruit* fruit);
    void CheckFruitMission(int32_t, Ombrix::Engine::Vector3) {}

    // Called by the game flow.
    void StartGame();
    void ResetDataLevel(bool clearDataLevel);
    void SetStatusGamePlayingWaitTime();
    void SetMascotDead();

    // Called by screens.
    void AddNewFruit(int32_t IdNewFruit);
    void CheckShowNewFruitIfClosePopup();
    void RemoveFruitInListNewFruitShowInfo(int32_t idFruit);
    void ShowWarningLine(bool isShow);

    int32_t FindIdFruitNextSpawn();
    bool IsCanShowPopupNewFruit(int32_t idFruit) const;
    void MoveFruit();
    void DropFruit();
    void SetSkinMascot();
    // The HUD's layout for the mode.
    void ShowUIModeLevel();
    // Starts the routine that places the next aimed fruit.
    void StartSpawn(int32_t idFruit, float timeDelay);

    virtual void LoseEventRegisterListener(Ombrix::Engine::Component* sender,
                                           const Ombrix::EventPayload* payload);
    virtual void UpdateSkin(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);

    // Level mode: per entry of the current level's order, the fruits delivered so far; saved with the board.
    std::vector<int32_t> listCompleteFruit;
    // Fresh progress for the current level's order.
    void InitListCompleteMissionFruit();
    // Redraws the order texts from listCompleteFruit, padding it with zeros to the order's length.
    void SetStatusTextCompleteModeLevel();

    // Saved board: written when the app loses focus or closes, put back when a game of the mode starts.
    void SaveFruit();
    void ClearDataSave();
    void LoadSavedBoard();
    void LoadSaveBoardModeLevel();
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Routine steps.
    void SpawnNewFruitInTop(int32_t idFruit);
    float ClampX(float x, float radius) const;

private:
    // The mascot plays `name`; with `thenIdle`, "idle" loops once it completes.
    void PlayMascot(const std::string& name, bool loop, bool thenIdle = false);
    // Puts the saved fruits back on the board; true when any was restored.
    bool RestoreFruits(const std::vector<Ombrix::SaveData::FruitData>& saved, bool trackNewKinds);
    void PlaceAimed(Fruit* fruit);

    Ombrix::Engine::RoutineHandle newFruitRoutine_;
    bool listening_ = false;
};
