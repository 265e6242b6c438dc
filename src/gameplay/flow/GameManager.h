#pragma once

#include <cstdint>

#include "data/LevelPlayInfoData.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"
#include "services/analytics/AnalyticID.h"

// Mode-independent game flow: status, mode, score and the per-level play counters.
class GameManager : public Ombrix::SingletonComponent<GameManager> {
public:
    using GamePlayState = Ombrix::Analytics::AnalyticID::GamePlayState;
    using GameModeName = Ombrix::Analytics::AnalyticID::GameModeName;
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;

    GamePlayState gameplayStatus = GamePlayState::none;
    GameModeName gameMode = GameModeName::Endless;
    // A game has been started from home; the board takes input and spawns only while it is true.
    bool playOnStart = false;
    float delayTimeShowLose = 3.0f;     // seconds of game time
    float delayTimeShowVictory = 3.0f;  // seconds of game time
    int32_t Score = 0;
    int32_t currentLevel = 0;
    Ombrix::SaveData::LevelPlayInfoData levelPlayData;

    // True unless the game is won or lost.
    bool CanCheckGameplay() const {
        return gameplayStatus != GamePlayState::victory && gameplayStatus != GamePlayState::lose;
    }
    bool IsGamePlayStatus(GamePlayState state) const { return gameplayStatus == state; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void VictoryEventRegisterListener(Ombrix::Engine::Component* sender,
                                              const Ombrix::EventPayload* obj);
    virtual void LoseEventRegisterListener(Ombrix::Engine::Component* sender,
                                           const Ombrix::EventPayload* obj);
    virtual void SetUpStart() {}
    virtual void PlayGame() {}
    virtual void Victory() {}
    virtual void ShowVictoryPopup() {}
    virtual void Lose() {}
    virtual void ShowLosePopup() {}
    virtual void ReplayLevel(LocationTracking location);
    virtual void AddScore(int32_t value) { Score += value; }
    virtual void TrackingPlaygame() {}
    virtual void TrackingVictory() {}
    virtual void TrackingLose() {}
    virtual void TrackingReplay(LocationTracking) {}

private:
    bool listening_ = false;
    bool answersAds_ = false;
};
