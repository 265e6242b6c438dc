#include "gameplay/level/LevelOrders.h"

#include "data/GameConfig.h"
#include "data/GameData.h"

std::vector<AFruitOrder> LevelOrders::CurrentOrder() {
    if (!GameConfig::IsInstanceValid() || !GameData::IsInstanceValid()) return {};
    const auto& levels = GameConfig::Instance()->levelData.listLevelDataFruit;
    const int index = GameData::Instance()->CurrentLevelInModeLevel() - 1;
    if (index < 0 || index >= int(levels.size())) return {};
    return levels[size_t(index)].listFruitOrder;
}

void LevelOrders::InitListCompleteMissionFruit() {
    listCompleteFruit.assign(CurrentOrder().size(), 0);
}

void LevelOrders::SetProgress(std::vector<int32_t> progress) {
    listCompleteFruit = std::move(progress);
    const size_t entries = CurrentOrder().size();
    if (listCompleteFruit.size() < entries) listCompleteFruit.resize(entries, 0);
}
