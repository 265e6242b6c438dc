/*
 * Keeps at most one fruit waiting at the top of the board and moves the cloud and the aim line
 * along with it. Spawn takes the fruit from the pool and holds it static, MoveTo follows the
 * touch, and Release hands it over through CheckSpawn. OldPosition carries the place of a release
 * over to the next Spawn, and Reset puts it back to the start position.
 */
#include "gameplay/board/AimedFruit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "gameplay/board/BoardFruits.h"
#include "gameplay/board/BoardSetup.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::ePrefabPool;

bool AimedFruit::Spawn(int32_t idFruit) {
    // A waiting knife is kept and the request refused; any other waiting fruit is destroyed to
    // make room.
    if (Fruit* aimed = Current(); aimed && aimed->IsKnife()) return false;
    isSpawnFruit = true;
    DestroyAimed();
    ePrefabPool kind = ePrefabPool::Knife;
    if (idFruit != FruitInfo::kKnifeId) {
        const AFruit* entry = FruitCatalog().Find(idFruit);
        if (!entry) return false;
        kind = entry->typePrefab;
    }
    Fruit* fruit = fruits_.Take(kind, OldPosition);
    if (!fruit) return false;
    currentFruit = Ref<Fruit>(fruit);
    float r = fruit->radiusFruit;
    // The fruit hangs one radius below the cloud's centre: a cloud at y 6 and a radius of 0.5 give
    // 5.5.
    if (SceneObject* cloud = setup_.mascotCloudObj.Get())
        OldPosition.y = cloud->transform()->position().y - r;
    fruit->transform()->SetPosition(OldPosition);
    fruit->isFruitCurentSpawnInTop = true;
    fruit->SetStart();
    fruit->SetStatic(true);
    // The last release may be too near a wall for a larger fruit. With walls at -5.5 and 5.5 and a
    // gap of 0.02, a radius of 1 limits x to 4.48.
    OldPosition.x = setup_.ClampX(OldPosition.x, r);
    fruit->transform()->SetPosition(OldPosition);
    fruit->indexCombo = 0;
    fruit->EffectStart();
    fruit->SetSortingGroup(true);
    SetCloudX(OldPosition.x + r);
    isCanMoveCurrentFruit = true;
    if (SceneObject* l = setup_.line.Get()) l->SetActive(true);
    SetLineX(OldPosition.x);
    fruit->SetEmotion(Fruit::TypeEmotion::Drop);
    return true;
}

void AimedFruit::MoveTo(float touchX) {
    Fruit* aimed = Current();
    if (!aimed) return;
    if (SceneObject* l = setup_.line.Get()) l->SetActive(true);
    float r = aimed->radiusFruit;
    float x = setup_.ClampX(touchX, r);
    SceneObject* cloud = setup_.mascotCloudObj.Get();
    // Without a cloud the radius is added here and taken off again below, so the fruit stays at
    // OldPosition's height.
    float cloudY = cloud ? cloud->transform()->position().y : OldPosition.y + r;
    aimed->transform()->SetPosition({x, cloudY - r, aimed->transform()->position().z});
    SetLineX(x);
    SetCloudX(x + r);
}

void AimedFruit::Release() {
    Fruit* aimed = Current();
    if (!aimed) return;
    if (SceneObject* l = setup_.line.Get()) l->SetActive(false);
    isCanMoveCurrentFruit = false;
    // Read before the fruit is let go, while it is still where the player aimed it.
    OldPosition = aimed->transform()->position();
    aimed->CheckSpawn();
    currentFruit = nullptr;
    isSpawnFruit = false;
}

void AimedFruit::DestroyAimed() {
    if (Fruit* aimed = Current()) {
        aimed->DestroyFruit();
        currentFruit = nullptr;
    }
}

void AimedFruit::DestroyForLose(Fruit* fruit) {
    Fruit* aimed = Current();
    // When the aimed fruit is itself the one that crossed, it is left alone and so is the aim
    // line.
    if (!aimed || aimed == fruit) return;
    if (SceneObject* l = setup_.line.Get()) l->SetActive(false);
    DestroyAimed();
}

void AimedFruit::Reset() {
    if (Transform* start = setup_.startPosition.Get()) OldPosition = start->position();
    isCanMoveCurrentFruit = false;
    DestroyAimed();
    isSpawnFruit = false;
}

void AimedFruit::SetLineX(float x) const {
    if (SceneObject* l = setup_.line.Get())
        l->transform()->SetPosition({x, l->transform()->position().y, 0.0f});
}

void AimedFruit::SetCloudX(float x) const {
    // Near the edges the cloud stops here while the fruit and the line go on: with cloudMaxX at 4,
    // a request for 4.6 leaves the cloud at 4.
    x = std::clamp(x, setup_.cloudMinX, setup_.cloudMaxX);
    if (SceneObject* cloud = setup_.mascotCloudObj.Get())
        cloud->transform()->SetPosition({x, cloud->transform()->position().y, 0.0f});
}
