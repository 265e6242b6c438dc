/*
 * Converts between the fruits on the board and the lists in the player data, which are kept
 * separately for level mode and endless mode. SaveFruit writes position, rotation and id for each
 * listed fruit. SavedBoard reads a list back and rejects it as a whole if one entry cannot belong
 * to this container, and RestoreFruits then rebuilds the fruits through the pool.
 */
#include "gameplay/board/BoardSaver.h"

#include <cmath>
#include <string>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "gameplay/board/BoardFruits.h"
#include "gameplay/board/BoardSetup.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"

using namespace Ombrix::Engine;
using Ombrix::SaveData::FruitData;

// Each mode clears only its own data: level mode its fruits, order progress and continue flag,
// endless mode its fruits and score.
void BoardSaver::ClearDataSave(bool levelMode) {
    if (!GameData::IsInstanceValid()) return;
    GameData* data = GameData::Instance();
    if (levelMode) {
        data->SetSavedFruitListModeLevel({});
        data->SetlistCompleteFruitModeLevel({});
        data->SetIsShowContinuePlayInHome(false);
    } else {
        data->SetSavedFruitList({});
        data->SetScore(0);
    }
}

void BoardSaver::SaveFruit(bool levelMode, bool gameEnded, const std::vector<int32_t>& orderProgress) {
    if (!GameData::IsInstanceValid()) return;
    if (gameEnded) {
        ClearDataSave(levelMode);
        return;
    }
    GameData* data = GameData::Instance();
    data->SetIsShowContinuePlayInHome(false);
    // With no fruit listed, the lists saved earlier stay as they are and only the continue flag
    // has changed.
    if (fruits_.fruitList.empty()) return;
    std::vector<FruitData> list;
    for (auto& ref : fruits_.fruitList) {
        Fruit* fruit = ref.Get();
        if (!fruit) continue;
        FruitData saved;
        saved.id = fruit->id;
        saved.isSpawn = true;
        Vector3 p = fruit->transform()->position();
        saved.curentTransform = {p.x, p.y};
        // Rotation about z is stored as a quaternion, which uses half the angle: 90 degrees gives
        // z and w of about 0.707 each.
        float half = fruit->transform()->rotation() * kDeg2Rad * 0.5f;
        saved.currentRotation = {0.0f, 0.0f, std::sin(half), std::cos(half)};
        list.push_back(saved);
    }
    if (levelMode) {
        data->SetlistCompleteFruitModeLevel({});
        data->SavelistCompleteFruitModeLevel(orderProgress);
        data->SetSavedFruitListModeLevel({});
        data->SaveBoardModeLevel(list);
        data->SetIsShowContinuePlayInHome(true);
    } else {
        data->SetSavedFruitList({});
        data->SaveBoard(list);
        data->SetIsShowContinuePlayInHome(false);
    }
}

std::vector<FruitData> BoardSaver::SavedBoard(bool levelMode) const {
    if (!GameData::IsInstanceValid()) return {};
    GameData* data = GameData::Instance();
    std::vector<FruitData> saved = levelMode ? data->SavedFruitListModeLevel() : data->SavedFruitList();
    // An empty list is simply no saved game, so it is returned without the warning.
    if (saved.empty() || Plausible(saved)) return saved;
    Log::Warning("BoardSaver: the saved board (" + std::to_string(saved.size()) +
                 " fruits) does not fit the container; a new game starts");
    return {};
}

// No more fruits than the crate holds, each inside it (a released fruit may still be above the line).
bool BoardSaver::Plausible(const std::vector<FruitData>& saved) const {
    if (saved.size() > kMaxRestoredFruits) return false;
    // The width also scales the height limits: with walls at -5.5 and 5.5 and deadY at 4, it is 11
    // and y may run from -40 to 15.
    const float width = setup_.maxX - setup_.minX;
    for (const FruitData& f : saved) {
        float x = f.curentTransform.x, y = f.curentTransform.y;
        // Tested first because every comparison with NaN is false, so a NaN would pass the range
        // checks below.
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (x < setup_.minX || x > setup_.maxX) return false;
        if (y > setup_.deadY + width || y < setup_.deadY - 4.0f * width) return false;
    }
    return true;
}

void BoardSaver::RestoreFruits(const std::vector<FruitData>& saved) {
    for (const auto& entry : saved) {
        const AFruit* kind = FruitCatalog().Find(entry.id);
        if (!kind) continue;  // a kind this catalogue lacks is dropped
        float z = entry.currentRotation.z, w = entry.currentRotation.w;
        // Undoes the half angle of SaveFruit: z and w of 0.707 give 45 degrees, doubled to 90.
        // Plausible does not look at the rotation, so a non-finite value is caught here and
        // becomes 0.
        float degrees = std::isfinite(z) && std::isfinite(w) ? 2.0f * std::atan2(z, w) * kRad2Deg : 0.0f;
        Fruit* fruit =
            fruits_.Take(kind->typePrefab, {entry.curentTransform.x, entry.curentTransform.y, 0.0f}, degrees);
        if (!fruit) continue;
        fruit->id = entry.id;
        fruit->SetStart();
        // Marked as already dropped and not as the fruit at the top, so that it is not taken for
        // the one being aimed.
        fruit->isDown = true;
        fruit->isFruitCurentSpawnInTop = false;
        fruit->SetEmotion(Fruit::TypeEmotion::Idle);
        fruit->SetStaticFirst();
        // On the board from now on, landed or not: a save before it comes to rest keeps it.
        fruits_.UpdateFruitList(fruit, true);
    }
}
