/*
 * Runs a pooled plate through one strike as a chain of tweens: the flight ends in Strike, the tilt
 * ends in Finish, and Finish removes the fruit and gives the plate back. The whole course takes
 * 0.8 + 0.3 = 1.1 seconds, during which the fruit stays on the board and may vanish for other
 * reasons.
 */
#include "gameplay/boosters/PlateItem.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitBoard.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/pooling/BasePooling.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Audio::eSoundName;
using Ombrix::ObjectPool::PoolingManager;

PlateItem* PlateItem::Launch(Vector3 startPosition, Fruit& fruitDestroy) {
    if (!PoolingManager::IsInstanceValid()) return nullptr;
    auto* pooled =
        PoolingManager::Instance()->GetObject(Ombrix::ObjectPool::ePrefabPool::Plate, nullptr, startPosition);
    PlateItem* plate = pooled ? pooled->sceneObject()->GetComponent<PlateItem>() : nullptr;
    if (plate) plate->DestroyFruitWithPlate(startPosition, fruitDestroy);
    return plate;
}

void PlateItem::DestroyFruitWithPlate(Vector3 startPosition, Fruit& fruitDestroy) {
    busy_ = true;
    target_ = Ref<Fruit>(&fruitDestroy);
    sceneObject()->SetActive(true);
    transform()->SetPosition({startPosition.x, startPosition.y, 0.0f});
    Transform* look = itemPlateSkeleton ? itemPlateSkeleton->transform() : nullptr;
    if (look) {
        // A plate from the pool still has the 0.7 scale of its last flight, so the look is reset
        // before it shrinks again.
        look->SetLocalScale({1.0f, 1.0f, 0.0f});
        look->SetLocalRotation(0.0f);
        Tweens::Scale(look, 0.7f, kFlightSeconds).SetEase(Ease::OutCirc);
    }
    GameFeedback::Shot(eSoundName::ForkImpact);
    PlateItem* self = this;
    // The end point is read once at launch, so the plate does not follow a fruit that rolls on
    // during the flight.
    Tweens::Move(transform(), fruitDestroy.transform()->position(), kFlightSeconds)
        .SetEase(Ease::OutCirc)
        .OnComplete([self] { self->Strike(); });
}

// The strike: a quick tilt and squash before the fruit goes.
void PlateItem::Strike() {
    PlateItem* self = this;
    if (Transform* look = itemPlateSkeleton ? itemPlateSkeleton->transform() : nullptr)
        Tweens::PunchScale(look, {0.25f, -0.2f, 0.0f}, kStrikeSeconds, 6);
    // Finish hangs on the root's tilt and not on the squash, because the look may be missing.
    Tweens::PunchRotation(transform(), 12.0f, kStrikeSeconds, 6).OnComplete([self] { self->Finish(); });
}

void PlateItem::Finish() {
    Fruit* fruit = target_.Get();
    target_ = nullptr;
    // The fruit may have been merged, cut or cleared meanwhile; then the plate only goes back,
    // with no pop and no second removal.
    if (fruit && fruit->sceneObject()->activeInHierarchy()) {
        GameFeedback::Shot(eSoundName::Pop1);
        if (FruitBoard* board = fruit->Board()) board->FruitCleared(*fruit);
        fruit->DestroyFruit();
    }
    busy_ = false;
    Tweens::Kill(transform());
    if (auto* pooled = sceneObject()->GetComponent<Ombrix::ObjectPool::BasePooling>()) {
        pooled->Disable();
    } else {
        sceneObject()->SetActive(false);
    }
}

// The tween callbacks hold a plain pointer to this plate, so the tweens are killed whenever it is
// switched off and cannot act on its next use.
void PlateItem::OnDisable() {
    Tweens::Kill(transform());
    if (Transform* look = itemPlateSkeleton ? itemPlateSkeleton->transform() : nullptr) Tweens::Kill(look);
    busy_ = false;
}
