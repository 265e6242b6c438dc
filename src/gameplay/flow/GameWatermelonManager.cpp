/*
 * Drives one game from its start to a win, a loss, a replay or the return home, with the game
 * status as the switch these steps depend on. PlayGame sets the status and starts the board;
 * Victory and Lose change it once per game and open their popup from a delayed routine. Player
 * data, board and screen hooks are looked up at use and tested, since they may be absent. Reports
 * go through TrackReport, which also counts them in the record of the level in play, so a report
 * has to come before the level number moves on.
 */
#include "gameplay/flow/GameWatermelonManager.h"

#include "data/CheckDay.h"
#include "data/GameData.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/level/LevelOrders.h"
#include "presentation/audio/AudioManager.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::AnalyticParams;
using Ombrix::Analytics::TrackingManager;
using Ombrix::Audio::eSoundName;
using Ombrix::Audio::HapticType;

namespace {

GameData* Data() {
    return GameData::TryInstance();
}
LevelController* Board() {
    return LevelController::TryInstance();
}

Routine CallAfter(float seconds, GameWatermelonManager* flow, void (GameWatermelonManager::*step)()) {
    co_await WaitForSeconds{seconds};
    (flow->*step)();
}

// Runs beside the popup delay: the done look comes at 0.5 s, the fireworks at 1.0 s and the
// clearing of the fruits at 2.5 s. With the default delayTimeShowVictory of 3 s the popup follows
// half a second later; a delay under 2.5 s would open it before the fruits are told to go.
Routine VictoryPresentation(GameWatermelonManager* flow) {
    co_await WaitForSeconds{0.5f};
    GameFeedback::Shot(eSoundName::Win);
    if (GameWatermelonManager::Screens().showLevelDone) GameWatermelonManager::Screens().showLevelDone();
    co_await WaitForSeconds{0.5f};
    GameFeedback::Shot(eSoundName::Firework);
    if (auto* win = flow->effectWin.Get()) win->SetActive(true);
    co_await WaitForSeconds{1.5f};
    EventDispatcherExtension::PostEvent(flow, EventID::DestroyFruitVictory);
}

}  // namespace

GameScreens& GameWatermelonManager::Screens() {
    static GameScreens screens;
    return screens;
}

void GameWatermelonManager::Awake() {
    GameManager::Awake();
    if (isDuplicate()) return;
    BoardGame::Register(this);
    // The player data answers "the level of the mode in play" through the flow.
    GameData::isLevelModeActive = [] {
        // Looked up at each call instead of captured, so the hook holds no pointer to a particular
        // flow and answers false when there is none.
        GameWatermelonManager* flow = TryInstance();
        return flow && flow->IsLevelMode();
    };
}

void GameWatermelonManager::OnDestroy() {
    // A duplicate never installed the hook, so only the registered instance may take it away.
    if (TryInstance() == this) GameData::isLevelModeActive = nullptr;
    BoardGame::Unregister(this);
    GameManager::OnDestroy();
}

void GameWatermelonManager::SetUpStart() {
    TweenManager::Get().SetCapacity(2000, 2000);
    if (GameData* data = Data()) {
        // Both records are loaded whatever the mode, because TrackReport picks one of them by the
        // mode at the time of the report.
        levelPlayDataModeLevel = data->GetLevelPlayInfoDataModeLevel(data->CurrentLevelInModeLevel());
        currentLevel = data->CurrentLevel();
        levelPlayData = data->GetLevelPlayInfoData(currentLevel);
    }
    if (playOnStart) PlayGame();
}

void GameWatermelonManager::PlayGame() {
    if (gameMode == GameModeName::Level) {
        // A repeated call in level mode skips only the status and the report, and still shows and
        // starts the board below. In endless mode the same call returns at once.
        if (!IsGamePlayStatus(GamePlayState::playing)) {
            gameplayStatus = GamePlayState::playing;
            TrackingPlaygame();
        }
    } else {
        if (IsGamePlayStatus(GamePlayState::playing)) return;
        gameplayStatus = GamePlayState::playing;
        // A resumed endless board is the same game going on, not a new start.
        GameData* data = Data();
        if (!data || data->SavedFruitList().empty()) TrackingPlaygame();
    }
    // The status is already playing here, so a board that asks IsPlaying() during StartGame gets
    // true. HasStarted() keeps its earlier answer until the next line.
    ShowLevelContent(true);
    playOnStart = true;
    if (LevelController* board = Board()) board->SetStatusGamePlayingWaitTime();
}

void GameWatermelonManager::ShowLevelContent(bool isShow) {
    // The content is activated before the board is asked to start, so StartGame runs with its
    // objects switched on.
    if (SceneObject* content = levelContent.Get()) content->SetActive(isShow);
    if (isShow)
        if (LevelController* board = Board()) board->StartGame();
}

void GameWatermelonManager::AddScore(int32_t value) {
    Score += value;
    if (GameData* data = Data()) data->SetScore(Score);
    CheckScore(Score);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateScore);
}

void GameWatermelonManager::CheckScore(int32_t value) {
    Score = value;
    GameData* data = Data();
    // Compares with the first entry of the all-time list, and only a higher score counts: against
    // 500, a score of 500 leaves the flag alone and 501 raises it. An empty list never raises it.
    // The flag is not lowered here, so it survives later calls.
    if (data && !data->ListScoreRank().empty() && data->ListScoreRank().front() < value) isHighScore = true;
}

void GameWatermelonManager::Victory() {
    // Once the game is won or lost this is false, so a second victory event, or one after a loss,
    // neither schedules another popup nor counts another win.
    if (CanCheckGameplay()) {
        gameplayStatus = GamePlayState::victory;
        showVictoryRoutine_ =
            StartRoutine(CallAfter(delayTimeShowVictory, this, &GameWatermelonManager::ShowVictoryPopup));
        // Reported now and not with the popup, because ShowVictoryPopup moves the player to the
        // next level and the win would be counted there.
        TrackingVictory();
    }
    StartRoutine(VictoryPresentation(this));
}

void GameWatermelonManager::ShowVictoryPopup() {
    if (SceneObject* win = effectWin.Get()) win->SetActive(false);
    GameData* data = Data();
    if (!data) return;
    // The list in force, never the remote one alone (empty unless tuning sent levels).
    int levels = LevelOrders::LevelCount();
    int level = data->CurrentLevelInModeLevel();
    // Kept before the level advances, since the popup opened below needs the level that was won.
    levelWon = level;
    // Stops at the last level: with 30 levels, winning 12 moves to 13, while winning 30 stays at
    // 30. With no levels listed the stored number is left as it is.
    if (levels > 0) data->SetCurrentLevelInModeLevel(level < levels ? level + 1 : levels);
    // Read again after the advance, so that the next start is counted for the new level.
    levelPlayDataModeLevel = data->GetLevelPlayInfoDataModeLevel(data->CurrentLevelInModeLevel());
    if (Screens().openWinPopup) Screens().openWinPopup();
    // The won board is gone whole: fruits, order progress and the home screen's offer to continue.
    if (LevelController* board = Board()) {
        board->ClearDataSave();
    } else {
        // Without a board to do the clearing, the saved state is emptied directly in the player
        // data.
        data->SetSavedFruitListModeLevel({});
        data->SetlistCompleteFruitModeLevel({});
        data->SetIsShowContinuePlayInHome(false);
    }
}

void GameWatermelonManager::Lose() {
    if (CanCheckGameplay()) {
        // CheckScore has compared against the all-time list during play, before this score is
        // entered, so isHighScore refers to the earlier best.
        EnterRankLists();
        gameplayStatus = GamePlayState::lose;
        showLoseRoutine_ =
            StartRoutine(CallAfter(delayTimeShowLose, this, &GameWatermelonManager::ShowLosePopup));
        TrackingLose();
    }
    GameFeedback::Vibrate(HapticType::Medium);
    if (GameData* data = Data()) data->SetFirstLose(true);
    if (LevelController* board = Board()) board->SetMascotDead();
}

void GameWatermelonManager::EnterRankLists() {
    GameData* data = Data();
    auto* days = Ombrix::Game::CheckDay::TryInstance();
    if (!data || !days) return;
    days->SetRankToDay(Score, data->ListScoreRankToday());
    days->SetRankWeek(Score, data->ListScoreRankWeek());
    days->SetRankTotal(Score, data->ListScoreRank());
}

void GameWatermelonManager::ShowLosePopup() {
    if (SceneObject* win = effectWin.Get()) win->SetActive(false);
    if (Screens().openLosePopup) Screens().openLosePopup();
}

void GameWatermelonManager::ReplayLevel(LocationTracking location) {
    // Comes before ReloadLevel, which in endless mode raises the level number; the replay belongs
    // to the game being left.
    TrackingReplay(location);
    EventDispatcherExtension::PostEvent(this, EventID::Replay);
    ReloadLevel(true, true, false);
}

void GameWatermelonManager::ReloadLevel(bool isPlayingGame, bool clearDataLevel, bool isBackHome) {
    Score = 0;
    EventDispatcherExtension::PostEvent(this, EventID::UpdateScore);
    // In endless mode each new game takes the next number, so a replay of game 7 becomes game 8
    // with its own play record. Going home keeps the number.
    if (!isBackHome && gameMode == GameModeName::Endless) {
        if (GameData* data = Data()) {
            data->SetCurrentLevel(data->CurrentLevel() + 1);
            levelPlayData = data->GetLevelPlayInfoData(data->CurrentLevel());
        }
    }
    if (LevelController* board = Board()) board->ResetDataLevel(clearDataLevel);
    if (!isBackHome && gameMode == GameModeName::Level && LevelController::Hud().showCustomerPanel)
        LevelController::Hud().showCustomerPanel();
    // Last, so that the start is reported for the level and record chosen above. GoHome passes
    // false and sets its own status afterwards.
    if (isPlayingGame) {
        gameplayStatus = GamePlayState::playing;
        TrackingPlaygame();
    }
}

void GameWatermelonManager::GoHome() {
    ReloadLevel(false, false, true);
    EnterHome();
}

void GameWatermelonManager::EnterHome() {
    gameplayStatus = GamePlayState::Home;
    ShowLevelContent(false);
}

void GameWatermelonManager::TrackingPlaygame() {
    TrackReport(Report::Start);
}
void GameWatermelonManager::TrackingVictory() {
    TrackReport(Report::Victory);
}
void GameWatermelonManager::TrackingLose() {
    TrackReport(Report::Lose);
}
void GameWatermelonManager::TrackingReplay(LocationTracking location) {
    TrackReport(Report::Replay, location);
}

// Works on the record by reference: the counter is raised in the member and the whole record is
// then saved. Without player data nothing is reported or counted; without the tracking service the
// counters still go up.
void GameWatermelonManager::TrackReport(Report report, LocationTracking location) {
    GameData* data = Data();
    if (!data) return;
    bool levelMode = gameMode == GameModeName::Level;
    auto& record = levelMode ? levelPlayDataModeLevel : levelPlayData;
    int level = levelMode ? data->CurrentLevelInModeLevel() : data->CurrentLevel();
    GameModeName reportMode = levelMode ? GameModeName::Level : GameModeName::none;
    TrackingManager* tracking = TrackingManager::TryInstance();

    auto gamePlay = [&](AnalyticID::GamePlayEvent event, GamePlayState state) {
        if (!tracking) return;
        AnalyticParams extra{{AnalyticID::Name(AnalyticID::GamePlayParam::location),
                              AnalyticID::Name(LocationTracking::gameplay)},
                             {AnalyticID::Name(AnalyticID::GamePlayParam::state), AnalyticID::Name(state)}};
        tracking->TrackGamePlay(event, level, gameMode, extra);
    };

    switch (report) {
        case Report::Start:
            if (tracking) {
                // The counter is read before it is raised below, so zero means this is the first
                // start of the level. Victory and loss follow the same order with their own
                // counters.
                if (record.playCount == 0) {
                    tracking->TrackLevelFirstPlay(level, reportMode);
                } else {
                    tracking->TrackLevelStartCostCenter(level, reportMode);
                }
            }
            gamePlay(AnalyticID::GamePlayEvent::game_start, GamePlayState::playing);
            ++record.playCount;
            break;
        case Report::Victory:
            if (tracking) {
                if (record.victoryCount == 0) {
                    tracking->TrackLevelFirstVictory(level, reportMode);
                } else {
                    tracking->TrackLevelEndCostCenter(level, reportMode, true);
                }
            }
            gamePlay(AnalyticID::GamePlayEvent::game_end, GamePlayState::victory);
            ++record.victoryCount;
            break;
        case Report::Lose:
            if (tracking) {
                if (record.loseCount == 0) {
                    tracking->TrackLevelFirstLose(level, reportMode);
                } else {
                    tracking->TrackLevelEndCostCenter(level, reportMode, false);
                }
            }
            gamePlay(AnalyticID::GamePlayEvent::game_end, GamePlayState::lose);
            ++record.loseCount;
            break;
        case Report::Replay:
            // In level mode only a retry from the settings reports the end of a game; a replay
            // from elsewhere raises just replayCount. Endless mode reports the end for every
            // location.
            if (!levelMode || location == LocationTracking::setting_retry) {
                if (tracking) tracking->TrackLevelEndCostCenter(level, reportMode, false);
                gamePlay(AnalyticID::GamePlayEvent::game_end, GamePlayState::replay);
            }
            ++record.replayCount;
            break;
    }
    if (levelMode) {
        data->SetLevelPlayInfoDataModeLevel(record);
    } else {
        data->SetLevelPlayInfoData(record);
    }
}
