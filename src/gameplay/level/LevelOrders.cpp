/*
 * Counts merged fruits against the current level's order and posts the victory when every entry is
 * met. Progress is a list parallel to the order's entries; the order itself is not stored but
 * looked up again on each use. Start with InitListCompleteMissionFruit or SetProgress, then report
 * merges to CheckFruitMission.
 */
#include "gameplay/level/LevelOrders.h"

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/board/BoardGame.h"
#include "gameplay/board/BoardHud.h"
#include "gameplay/board/BoardSetup.h"

std::vector<FruitOrder> LevelOrders::Levels() {
    if (GameConfig* config = GameConfig::TryInstance()) return config->levelData.listLevelDataFruit;
    if (RemoteTuning* tuning = RemoteTuning::TryInstance())
        if (auto remote = tuning->GetLevelDataRemote()) return remote->listLevelDataFruit;
    return {};
}

std::vector<AFruitOrder> LevelOrders::CurrentOrder() {
    if (!GameData::IsInstanceValid()) return {};
    const std::vector<FruitOrder> levels = Levels();
    // Levels count from 1 and the list from 0: level 3 reads index 2. A level of 0 or past the end
    // has no order.
    const int index = GameData::Instance()->CurrentLevelInModeLevel() - 1;
    if (index < 0 || index >= int(levels.size())) return {};
    return levels[size_t(index)].listFruitOrder;
}

void LevelOrders::InitListCompleteMissionFruit() {
    listCompleteFruit.assign(CurrentOrder().size(), 0);
    victoryPosted_ = false;
}

void LevelOrders::SetProgress(std::vector<int32_t> progress) {
    listCompleteFruit = std::move(progress);
    const size_t entries = CurrentOrder().size();
    // Only grows the list; surplus saved counts stay and IsComplete ignores them.
    if (listCompleteFruit.size() < entries) listCompleteFruit.resize(entries, 0);
    victoryPosted_ = false;
}

bool LevelOrders::IsComplete() const {
    const std::vector<AFruitOrder> order = CurrentOrder();
    if (order.empty()) return false;
    // An entry without a count is unmet, which also keeps the index in bounds.
    for (size_t i = 0; i < order.size(); ++i)
        if (i >= listCompleteFruit.size() || listCompleteFruit[i] < order[i].number) return false;
    return true;
}

void LevelOrders::CheckFruitMission(int32_t idFruit, Ombrix::Engine::Vector3 position) {
    const std::vector<AFruitOrder> order = CurrentOrder();
    if (listCompleteFruit.size() < order.size()) listCompleteFruit.resize(order.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i].idFruit != idFruit) continue;
        ++listCompleteFruit[i];
        if (hud_.showOrderDelivery) hud_.showOrderDelivery(int(i), listCompleteFruit[i], position);
    }
    // With a target of 3, the count going from 2 to 3 wins; a fourth fruit still counts but posts
    // nothing.
    if (victoryPosted_ || !IsComplete()) return;
    // Only a game still in play is won: a lost board that completes its order afterwards stays lost.
    BoardGame* game = BoardGame::Current();
    if (!game || !game->IsPlaying()) return;
    // Set before posting, so a listener that leads back here cannot post a second victory.
    victoryPosted_ = true;
    if (Ombrix::Engine::SceneObject* aimLine = setup_.line.Get()) aimLine->SetActive(false);
    Ombrix::EventDispatcherExtension::PostEvent(&sender_, EventID::Victory);
}
