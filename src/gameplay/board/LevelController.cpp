/*
 * Runs a board from start to reset by passing work between its parts. StartGame restores or
 * prepares the board and queues the first fruit; Update reads the pointer and calls DropFruit,
 * which releases the aimed fruit and queues the next one. Spawns go through StartSpawn, whose
 * routine waits and then calls SpawnNewFruitInTop. isShowPopup, the booster flags and the state of
 * the current BoardGame decide whether input is read, and the routines after a pause or popup
 * clear isShowPopup again.
 */
#include "gameplay/board/LevelController.h"

#include <optional>

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/board/BoardGame.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/level/VictoryClearance.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Audio::eSoundName;

namespace {

BoardGame* Game() {
    return BoardGame::Current();
}

Routine SpawnAfter(LevelController* board, int32_t idFruit, float timeDelay) {
    // The knife skips both the wait and the size test. Another id at or past the catalogue's size
    // ends the routine without a spawn.
    if (idFruit != FruitInfo::kKnifeId) {
        co_await WaitForSecondsRealtime{timeDelay};
        if (idFruit >= FruitCatalog().Count()) co_return;
    }
    board->SpawnNewFruitInTop(idFruit);
}

Routine ResumeAfterPause(LevelController* board) {
    BoardGame* game = Game();
    if (!game || !game->HasStarted()) co_return;
    game->ResumePlaying();
    // isShowPopup stays set during this wait, so Update still ignores the pointer for a moment
    // after play resumes.
    co_await WaitForSeconds{0.1f};
    board->isShowPopup = false;
    // An aimed fruit that is not down yet is kept, and a new one is queued only when there is
    // none.
    if (Fruit* aimed = board->aimed.Current(); aimed && !aimed->isDown) co_return;
    board->StartSpawn(board->FindIdFruitNextSpawn(), 0.2f);
}

Routine AddNewFruitAfter(LevelController* board, int32_t idNewFruit) {
    BoardGame* game = Game();
    if (!game || !game->HasStarted()) co_return;
    game->ResumePlaying();
    co_await WaitForSecondsRealtime{0.1f};
    board->isShowPopup = false;
    // Unlike ResumeAfterPause, this does not look for a waiting fruit: the requested one is queued
    // regardless. Clearing the flag keeps Update from reading the pointer in the meantime.
    board->aimed.isSpawnFruit = false;
    board->StartSpawn(idNewFruit, 0.2f);
}

Routine NextNewFruitPopup(LevelController* board) {
    co_await WaitForSeconds{0.15f};
    board->isShowPopup = false;
    if (!board->newKinds.listNewFruitShowInfo.empty()) {
        // Copied, because the call below can erase this entry from the list.
        auto first = board->newKinds.listNewFruitShowInfo.front();
        board->CheckShowPopupNewFruit(first.id, first.position, true);
    }
}

}  // namespace

BoardHud& LevelController::Hud() {
    // Built on the first call, so it already exists when the orders member asks for it during
    // construction of a LevelController.
    static BoardHud hud;
    return hud;
}

void LevelController::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin, &LevelController::UpdateSkin);
    EventDispatcherExtension::RegisterListener(this, EventID::ChangeCamera, &LevelController::ChangeCamera);
    listening_ = true;
}

void LevelController::OnDestroy() {
    // Without a Start there is nothing registered to remove.
    if (!listening_) return;
    listening_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin, &LevelController::UpdateSkin);
    EventDispatcherExtension::RemoveListener(this, EventID::ChangeCamera, &LevelController::ChangeCamera);
}

void LevelController::Update() {
    BoardGame* game = Game();
    if (!aimed.isSpawnFruit || !game || !game->HasStarted() || !game->IsPlaying() || isShowPopup ||
        boosters.isUseItemShuffle)
        return;
    // The fork booster takes the touch (it comes with the boosters).
    if (boosters.isUseItemPlate) return;
    if (aim.ReadPointer(aimed, myCamera.Get() ? myCamera.Get() : Camera::main())) DropFruit();
}

bool LevelController::LevelMode() const {
    return Game() && Game()->IsLevelMode();
}

bool LevelController::IsGameLost() const {
    return Game() && Game()->IsLost();
}

void LevelController::DropFruit() {
    Fruit* released = aimed.Current();
    if (!released) return;
    GameFeedback::Shot(eSoundName::FruitDrop);
    mascot.PlayDrop();
    // The kind is read before aimed gives the fruit up in Release.
    stats.CountDrop(released->id, FruitCatalog().Count());
    aimed.Release();
    combo.ResetPosition();
    EventDispatcherExtension::PostEvent(this, EventID::ResetCombo);
    boosters.isUseItemKnife = false;
    // hint.Dropped() must stand first: it records the first drop and hides the hint, and testing
    // the HUD link before it would skip that when no link is set.
    if (hint.Dropped() && Hud().showBoosterBar) Hud().showBoosterBar(true);
    StartSpawn(FindIdFruitNextSpawn(), 0.3f);
}

void LevelController::StartSpawn(int32_t idFruit, float timeDelay) {
    StartRoutine(SpawnAfter(this, idFruit, timeDelay));
}

void LevelController::SpawnNewFruitInTop(int32_t idFruit) {
    // Checked when the spawn falls due rather than when it was queued, so a game that stopped
    // playing during the delay gets no fruit.
    if (!Game() || !Game()->IsPlaying()) return;
    if (aimed.Spawn(idFruit) && Hud().showNextFruit) Hud().showNextFruit(odds.idNextFruit);
}

void LevelController::StartGame() {
    // Must precede LoadSavedBoard: NoteRestored raises the next kind to introduce, and a later
    // Reset would put it back to the tuned one.
    newKinds.Reset();
    if (RemoteTuning::IsInstanceValid())
        combo.coinEarnCombo = RemoteTuning::Instance()->GetGameRemote()->CoinEarnCombo;
    if (LevelMode()) {
        // A due booster lesson starts the order afresh; the saved board stays stored.
        const bool lessonDue = Hud().boosterLessonDue && Hud().boosterLessonDue();
        if (!saver.SavedBoard(true).empty() && !lessonDue) {
            LoadSaveBoardModeLevel();
        } else {
            ShowFreshOrder();
            if (Hud().showCustomerPanel) Hud().showCustomerPanel();
        }
    } else {
        LoadSavedBoard();
    }
    ShowUIModeLevel();
    if (Transform* start = startPosition.Get()) aimed.OldPosition = start->position();
    odds.Reset();
    StartSpawn(FindIdFruitNextSpawn(), 0.0f);
    mascot.PlayIdle();
    SetSkinMascot();
}

void LevelController::ShowUIModeLevel() {
    if (Hud().showModeLayout) Hud().showModeLayout(LevelMode());
    hint.Restart();
    CheckShowGameplayTut();
}

void LevelController::CheckShowGameplayTut() {
    const CameraController* camera = CameraController::TryInstance();
    std::optional<float> bottom;
    if (camera) bottom = camera->MinPosYWithScreen();
    const bool shown = hint.CheckShowGameplayTut(LevelMode(), bottom);
    // In endless mode the bar is shown exactly when the hint is not. Level mode leaves the bar
    // untouched here.
    if (!LevelMode() && Hud().showBoosterBar) Hud().showBoosterBar(!shown);
}

void LevelController::ChangeCamera(Component*, const Ombrix::EventPayload*) {
    CheckShowGameplayTut();
}

void LevelController::ResetDataLevel(bool clearDataLevel) {
    newKinds.Reset();
    EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    EventDispatcherExtension::PostEvent(this, EventID::DestroyAllFruit);
    if (clearDataLevel) ClearDataSave();
    // Progress starts afresh here even when clearDataLevel is false and the stored board is kept.
    if (LevelMode()) ShowFreshOrder();
    newKinds.isShowPopupNewFruit = isShowPopup = boosters.isUseItemPlate = false;
    boosters.isUseItemShuffle = false;
    aimed.Reset();
    odds.Reset();
    boosters.isUseItemKnife = false;
    // Has to come before StartSpawn: it cancels spawns still waiting from the previous game, and
    // in the reverse order it would cancel the new one too.
    StopAllRoutines();
    mascot.SetGone(false);
    mascot.PlayIdle();
    StartSpawn(FindIdFruitNextSpawn(), 0.0f);
    ShowUIModeLevel();
    SetSkinMascot();
}

void LevelController::ShowFreshOrder() {
    orders.InitListCompleteMissionFruit();
    ShowOrderProgress();
    if (Hud().showOrderTargets) Hud().showOrderTargets();
}

void LevelController::ShowOrderProgress() const {
    if (!Hud().showOrderProgress) return;
    const size_t entries = LevelOrders::CurrentOrder().size();
    // Bounded by both lists, so an order of three entries with two stored counts shows two.
    for (size_t i = 0; i < entries && i < orders.listCompleteFruit.size(); ++i)
        Hud().showOrderProgress(int(i), orders.listCompleteFruit[i]);
}

void LevelController::ClearDataSave() {
    saver.ClearDataSave(LevelMode());
}

void LevelController::SaveFruit() {
    BoardGame* game = Game();
    // Without a current game the ended flag is false.
    saver.SaveFruit(LevelMode(), game && (game->IsWon() || game->IsLost()), orders.listCompleteFruit);
}

void LevelController::LoadSavedBoard() {
    std::vector<Ombrix::SaveData::FruitData> saved = saver.SavedBoard(false);
    if (saved.empty()) return;
    newKinds.isShowPopupNewFruit = true;
    saver.RestoreFruits(saved);
    if (Game()) Game()->RestoreScore(GameData::Instance()->Score());
    // Posted after RestoreScore, so that a listener reading the game's score finds the restored
    // one.
    EventDispatcherExtension::PostEvent(this, EventID::UpdateScore);
    newKinds.NoteRestored(saved);
    newKinds.isShowPopupNewFruit = false;
}

void LevelController::LoadSaveBoardModeLevel() {
    std::vector<Ombrix::SaveData::FruitData> saved = saver.SavedBoard(true);
    if (saved.empty()) return;
    saver.RestoreFruits(saved);
    // Comes before ShowOrderProgress, which reads the counts from orders.
    orders.SetProgress(GameData::Instance()->listCompleteFruitModeLevel());
    ShowOrderProgress();
    if (Hud().showCustomerPanel) Hud().showCustomerPanel();
    if (Hud().showOrderTargets) Hud().showOrderTargets();
}

void LevelController::OnApplicationFocus(bool focused) {
    if (!focused) SaveFruit();
}

void LevelController::OnApplicationQuit() {
    SaveFruit();
}

void LevelController::SetStatusGamePlayingWaitTime() {
    EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    StartRoutine(ResumeAfterPause(this));
}

void LevelController::AddNewFruit(int32_t IdNewFruit) {
    EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    StartRoutine(AddNewFruitAfter(this, IdNewFruit));
}

void LevelController::CheckShowNewFruitIfClosePopup() {
    // A second call within the 0.15 second wait restarts it, so one pass over the waiting kinds
    // runs instead of two.
    newFruitRoutine_.Stop();
    newFruitRoutine_ = StartRoutine(NextNewFruitPopup(this));
}

void LevelController::CheckShowPopupNewFruit(int32_t idFruit, Vector3 position, bool isCheckWithPopup) {
    if (LevelMode()) return;
    // Kept for comparison after the call: the watch raises this number when it introduces or
    // merely counts a kind, and that change is the only sign of it here.
    const int32_t due = newKinds.idFruidNewSpawnForShowPopup;
    newKinds.CheckShowPopupNewFruit(idFruit, position, isCheckWithPopup, isShowPopup,
                                    [this](int32_t kind, Vector3 at) {
                                        // Refusing before PauseForPopup leaves the game running,
                                        // with nothing to undo.
                                        if (!Hud().openNewFruitPopup || !Game()) return false;
                                        Game()->PauseForPopup();
                                        // Set before the popup is asked to open, so the board is
                                        // already blocked while it opens. A refusal takes back
                                        // both the flag and the pause.
                                        isShowPopup = true;
                                        if (Hud().openNewFruitPopup(kind, at)) return true;
                                        // No screen to show: play goes on.
                                        isShowPopup = false;
                                        Game()->ResumePlaying();
                                        return false;
                                    });
    // A kind lands in the statistics even if no popup opened, for example when the due number went
    // from 7 to 8 without a screen.
    if (newKinds.idFruidNewSpawnForShowPopup != due) stats.newKinds.push_back(idFruit);
}

void LevelController::SetMascotDead() {
    aimed.DestroyAimed();
    mascot.SetGone(true);
    GameFeedback::Shot(eSoundName::Lose);
    GameFeedback::Vibrate(Ombrix::Audio::HapticType::Sort);
    GameFeedback::FadeMusic(0.3f, 1.0f);
}

void LevelController::UpdateSkin(Component*, const Ombrix::EventPayload*) {
    SetSkinMascot();
}

void LevelController::FruitGrown(Fruit& fruit) {
    // Passing false lets the watch list this kind. NextNewFruitPopup passes true, since its kind
    // comes from that list.
    CheckShowPopupNewFruit(fruit.id, fruit.transform()->position(), false);
}

void LevelController::FruitCleared(Fruit& fruit) {
    // The burst takes its scale from the fruit's info, so a fruit without one shows none.
    if (fruit.info) combo.ShowVfxCombo(fruit.transform()->position(), fruit.info->scaleEffect);
}

void LevelController::ClearForVictory(Fruit& fruit) {
    VictoryClearance::Clear(fruit);
}
