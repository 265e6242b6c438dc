#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "gameplay/flow/GameManager.h"

// The game flow of this game: the board, level mode, the high-score flag and the victory presentation.
// Registered as the GameManager singleton.
class GameWatermelonManager : public GameManager {
public:
    static GameWatermelonManager* Instance() {
        return dynamic_cast<GameWatermelonManager*>(GameManager::Instance());
    }
    static bool IsInstanceValid() { return GameManager::IsInstanceValid(); }
    static GameWatermelonManager* TryInstance() {
        return dynamic_cast<GameWatermelonManager*>(GameManager::TryInstance());
    }

    // The board's content (container, mascot, fruits), shown while a game is open.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> levelContent;
    // Fireworks of a victory.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> effectWin;
    Ombrix::SaveData::LevelPlayInfoData levelPlayDataModeLevel;
    // The endless score passed the best score; read and cleared by the loss popup.
    bool isHighScore = false;

    void SetUpStart() override;
    void PlayGame() override;
    void Victory() override;
    void ShowVictoryPopup() override;
    void Lose() override;
    void ShowLosePopup() override;
    void ReplayLevel(LocationTracking location) override;
    void AddScore(int32_t value) override;
    void TrackingPlaygame() override;
    void TrackingVictory() override;
    void TrackingLose() override;
    void TrackingReplay(LocationTracking location) override;

    void ReloadLevel(bool isPlayingGame, bool clearDataLevel, bool isBackHome);
    void ShowLevelContent(bool isShow);
    void CheckScore(int32_t value);
    // Goes home: status Home and the board hidden.
    void GoHome();

private:
    enum class Report { Start, Victory, Lose, Replay };
    void TrackReport(Report report, LocationTracking location = LocationTracking::gameplay);

    Ombrix::Engine::RoutineHandle showLoseRoutine_;
    Ombrix::Engine::RoutineHandle showVictoryRoutine_;
};
