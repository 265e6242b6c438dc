/*
 * Sets up the practice boards for the boosters. Spawn marks a lesson as laid, takes each fruit of
 * its Arrangement from the LevelController and readies it for play, then places the pointing hand
 * for the fork and knife. The laid flags live in this component and last for the run, while Seen
 * reads flags kept in GameData. The hand is shared with BoardBoosters, which holds the reference
 * to it.
 */
#include "gameplay/tutorial/BoosterLessons.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "presentation/boardart/ShapeArt.h"

using namespace Ombrix::Engine;

// Gives catalogue ids and world positions. Spawn lays them in list order and does not check them
// for overlap, so a changed position or fruit radius needs a look at its neighbours.
std::vector<BoosterLessons::Placed> BoosterLessons::Arrangement(ItemResourceType type) {
    // The small fruits the blast takes, shared by the destroy and shuffle lessons.
    const std::vector<Placed> small = {{1, {0.89f, -4.29f}},  {1, {2.91f, -4.27f}}, {1, {-1.21f, -4.23f}},
                                       {1, {-3.32f, -4.27f}}, {1, {4.95f, -4.14f}}, {0, {-3.32f, -5.9f}},
                                       {0, {0.85f, -5.9f}},   {0, {-1.21f, -5.9f}}, {0, {2.97f, -5.9f}}};
    switch (type) {
        case ItemResourceType::Fork:
            return {{4, {0.0f, -4.8f}}};
        case ItemResourceType::Knife:
            // A column 1.8 units apart, from -5.3 up to 1.9. Kinds 4 and 3 alternate because two
            // touching fruits of one kind merge, which would collapse the stack.
            return {{4, {0.0f, -5.3f}},
                    {3, {0.0f, -3.5f}},
                    {4, {0.0f, -1.7f}},
                    {3, {0.0f, 0.1f}},
                    {4, {0.0f, 1.9f}}};
        // Five fruits of kind 4 in a row, followed by the nine small ones: 14 in all.
        case ItemResourceType::DestroyFruitBase: {
            std::vector<Placed> laid = {{4, {-0.18f, -5.3f}},
                                        {4, {-2.26f, -5.12f}},
                                        {4, {-4.41f, -5.13f}},
                                        {4, {1.9f, -5.16f}},
                                        {4, {4.0f, -5.12f}}};
            laid.insert(laid.end(), small.begin(), small.end());
            return laid;
        }
        case ItemResourceType::Shuffle: {
            // The same five places as the destroy lesson, but from left to right the kinds run 3,
            // 4, 3, 4, 3, so that no two neighbours in the row match.
            std::vector<Placed> laid = {{3, {-0.18f, -5.3f}},
                                        {4, {-2.26f, -5.12f}},
                                        {3, {-4.41f, -5.13f}},
                                        {4, {1.9f, -5.16f}},
                                        {3, {4.0f, -5.12f}}};
            laid.insert(laid.end(), small.begin(), small.end());
            return laid;
        }
        // A type without a lesson lays nothing.
        default:
            return {};
    }
}

int BoosterLessons::LevelOf(ItemResourceType type) {
    switch (type) {
        case ItemResourceType::Fork:
            return 2;
        case ItemResourceType::Knife:
            return 3;
        case ItemResourceType::DestroyFruitBase:
            return 4;
        case ItemResourceType::Shuffle:
            return 5;
        default:
            // No level has this number, so comparing it with a current level never matches.
            return -1;
    }
}

// Without GameData a lesson counts as seen. The fork, knife and destroy flags are named; the
// default branch reads the shuffle flag.
bool BoosterLessons::Seen(ItemResourceType type) {
    GameData* data = GameData::TryInstance();
    if (!data) return true;
    switch (type) {
        case ItemResourceType::Fork:
            return data->IsShowTutorialItemFork();
        case ItemResourceType::Knife:
            return data->IsShowTutorialItemKnife();
        case ItemResourceType::DestroyFruitBase:
            return data->IsShowTutorialItemDestroyBase();
        default:
            return data->IsShowTutorialItemShuffle();
    }
}

// Follows the same mapping as Spawn, and the two must change together: the flag tested here has to
// be the one set there. The fork's flag is the one named for the plate.
bool BoosterLessons::IsSpawned(ItemResourceType type) const {
    switch (type) {
        case ItemResourceType::Fork:
            return isSpawnTutorialPlate;
        case ItemResourceType::Knife:
            return isSpawnTutorialKnife;
        case ItemResourceType::DestroyFruitBase:
            return isSpawnTutorialDestroyBase;
        default:
            return isSpawnTutorialShuffle;
    }
}

// A white hand on the board, pointing down at where to act; hidden until the booster is tapped.
SceneObject* BoosterLessons::Hand() {
    BoardBoosters* boosters = BoardBoosters::TryInstance();
    if (!boosters) return nullptr;
    // A hand made earlier is reused, so the fork and knife lessons move one object about instead
    // of making two.
    if (SceneObject* hand = boosters->handTutorial.Get()) return hand;
    SceneObject* hand = SceneObject::Create("HandTutorial", transform());
    auto* art = hand->AddComponent<ShapeArt>();
    art->sortingLayer = "Fruit";
    art->orderInLayer = 60;
    const Color skin = Color::White(), line = Color::FromHex(0x6E4225);
    // The three shapes share the angle of -20, so they tilt as one hand.
    art->RoundedRectOutlined({-0.12f, 0.25f}, {0.26f, 0.7f}, 0.13f, skin, 0.05f, line, -20.0f);
    art->RoundedRectOutlined({0.08f, -0.2f}, {0.66f, 0.56f}, 0.2f, skin, 0.05f, line, -20.0f);
    art->RoundedRectOutlined({0.16f, -0.56f}, {0.6f, 0.18f}, 0.06f, Color::FromHex(0xEE7F55), 0.04f, line,
                             -20.0f);
    hand->SetActive(false);
    // Storing the reference lets the next call find this hand, and gives BoardBoosters the object
    // to show.
    boosters->handTutorial = Ref<SceneObject>(hand);
    return hand;
}

bool BoosterLessons::Spawn(ItemResourceType type) {
    // The flag is checked first and raised before any fruit is taken, so a repeated call adds no
    // second set of fruits on top of the first.
    if (IsSpawned(type)) return false;
    switch (type) {
        case ItemResourceType::Fork:
            isSpawnTutorialPlate = true;
            break;
        case ItemResourceType::Knife:
            isSpawnTutorialKnife = true;
            break;
        case ItemResourceType::DestroyFruitBase:
            isSpawnTutorialDestroyBase = true;
            break;
        default:
            isSpawnTutorialShuffle = true;
            break;
    }
    LevelController* board = LevelController::TryInstance();
    if (!board) return true;
    for (const Placed& p : Arrangement(type)) {
        const AFruit* entry = FruitCatalog().Find(p.kind);
        // A kind missing from the catalogue, as after a failed load, is left out and the rest are
        // still laid. The same holds when the board gives no fruit.
        if (!entry) continue;
        Fruit* fruit = board->TakeFruit(entry->typePrefab, {p.at.x, p.at.y, 0.0f});
        if (!fruit) continue;
        // SetStart runs first, so the flag and the static state set after it have the last word.
        fruit->SetStart();
        fruit->isFruitCurentSpawnInTop = false;
        fruit->SetStatic(false);
        fruit->EffectStart();
        fruit->SetEmotion(Fruit::TypeEmotion::Idle);
    }
    // Only these two lessons place the hand; the destroy and shuffle lessons leave it as it is.
    if (type == ItemResourceType::Fork || type == ItemResourceType::Knife) {
        if (SceneObject* hand = Hand()) {
            // Set on every spawn because the hand may still be where the other lesson left it: y
            // is -6.8 for the fork and -3.0 for the knife.
            hand->transform()->SetPosition(type == ItemResourceType::Fork ? Vector3{0.9f, -6.8f, 0.0f}
                                                                          : Vector3{0.9f, -3.0f, 0.0f});
            // A reused hand may be showing from an earlier lesson, so it is hidden again here.
            hand->SetActive(false);
        }
    }
    return true;
}
