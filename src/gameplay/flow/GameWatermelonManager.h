#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "gameplay/board/BoardGame.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameScreens.h"

// The game flow of this game: the board, level mode, the high-score flag, the rank lists after a loss and
// the victory presentation. Registered as the GameManager singleton; the one writer of the game status
// and mode. It answers the board's questions (BoardGame) and opens screens through Screens().
class GameWatermelonManager : public GameManager, public BoardGame {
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
    // The level-mode level last won (1-based; 0 before a win); the win popup prices it.
    int32_t levelWon = 0;
    // The endless score passed the best score; read and cleared by the loss popup.
    bool isHighScore = false;

    // The screen links, filled by the game's set-up.
    static GameScreens& Screens();

    void Awake() override;
    void OnDestroy() override;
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
    // Goes home: the game reset, status Home and the board hidden.
    void GoHome();
    // Status Home and the board hidden, the game left as it is.
    void EnterHome();
    // A popup over the game pauses it.
    void Pause() { gameplayStatus = GamePlayState::pause; }
    void SetMode(GameModeName mode) { gameMode = mode; }

    // What the board asks and reports.
    bool IsPlaying() const override { return IsGamePlayStatus(GamePlayState::playing); }
    bool IsLost() const override { return IsGamePlayStatus(GamePlayState::lose); }
    bool IsWon() const override { return IsGamePlayStatus(GamePlayState::victory); }
    bool IsLevelMode() const override { return gameMode == GameModeName::Level; }
    bool HasStarted() const override { return playOnStart; }
    void AddMergeScore(int32_t points) override { AddScore(points); }
    void RestoreScore(int32_t score) override { CheckScore(score); }
    void ResumePlaying() override { gameplayStatus = GamePlayState::playing; }
    void PauseForPopup() override { Pause(); }

private:
    enum class Report { Start, Victory, Lose, Replay };
    void TrackReport(Report report, LocationTracking location = LocationTracking::gameplay);
    // The lost game's score goes into today's, this week's and the all-time rank lists.
    void EnterRankLists();

    Ombrix::Engine::RoutineHandle showLoseRoutine_;
    Ombrix::Engine::RoutineHandle showVictoryRoutine_;
};
