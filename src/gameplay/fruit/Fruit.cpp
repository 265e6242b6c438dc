/*
 * Runs a pooled fruit from aiming through release, contact and merge to its removal, and reports
 * each stage to its FruitBoard. SetStart clears the contact flags and starts the lose watch,
 * CheckSpawn releases the fruit into the physics, and OnContactBegin either merges two of a kind
 * or marks the fruit as having touched something. That mark arms the lose watch, which ends the
 * game when the fruit rests too high. The bus listeners last from Awake to OnDestroy, so they also
 * reach fruits that are waiting inactive in the pool.
 */
#include "gameplay/fruit/Fruit.h"

#include <cmath>

#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/fruit/FruitBoard.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/fruit/FruitNames.h"
#include "presentation/pooling/BasePooling.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Audio::eSoundName;
using Ombrix::Audio::HapticType;
using Ombrix::ObjectPool::BasePooling;

namespace {

Routine LoseWatch(Fruit* fruit) {
    for (;;) {
        // The contact flag is on the fruit itself: test it before reading the body.
        co_await WaitUntil{[fruit] {
            if (!fruit->isContactOther) return false;
            // Nearly at rest: under 0.1 on each axis and under 0.5 of spin. A fruit passing the
            // line while it falls or bounces does not count.
            Vector2 v = fruit->rigibody->velocity();
            return std::fabs(v.x) < 0.1f && std::fabs(v.y) < 0.1f &&
                   std::fabs(fruit->rigibody->angularVelocity()) < 0.5f;
        }};
        FruitBoard* board = fruit->Board();
        if (board && board->IsGameLost()) co_return;
        co_await WaitForSeconds{0.2f};
        // The height is tested 0.2 s after the fruit came to rest, without testing its speed
        // again. With the centre at 3.2 and a radius of 0.5 the bottom is at 2.7, which loses
        // against a line at 2.6 or 2.7; below the line the watch starts over.
        if (board && fruit->Bottom() >= board->DeadY()) {
            fruit->Lose();
            co_return;
        }
    }
}

Routine SettleRestored(Fruit* fruit) {
    co_await WaitForSeconds{0.3f};
    fruit->rigibody->SetBodyType(RigidBodyType2D::Dynamic);
}

Routine IdleAfter(Fruit* fruit, float seconds) {
    co_await WaitForSeconds{seconds};
    fruit->SetEmotion(Fruit::TypeEmotion::Idle);
}

}  // namespace

eSoundName Fruit::PopFor(int kind) {
    if (kind <= 4) return eSoundName::Pop1;
    if (kind <= 7) return eSoundName::Pop2;
    if (kind <= 10) return eSoundName::Pop3;
    return eSoundName::Pop4;
}

bool Fruit::GameLost() const {
    return board_ && board_->IsGameLost();
}

bool Fruit::IsKnife() const {
    return id == FruitInfo::kKnifeId;
}

float Fruit::Bottom() const {
    return transform()->position().y - radiusFruit;
}

void Fruit::Awake() {
    // The knife gets no catalogue entry, so info stays empty for it and code reading info has to
    // test it first.
    if (!IsKnife()) {
        if (const AFruit* entry = FruitCatalog().Find(id)) info = *entry;
    }
    forceDown = FruitCatalog().ForceDown;
    SetSkin();
    Register(true);
}

void Fruit::OnDestroy() {
    Register(false);
}

void Fruit::Register(bool on) {
    // Makes repeated calls harmless, so no handler is registered or removed twice.
    if (on == registered_) return;
    registered_ = on;
    using E = EventDispatcherExtension;
    auto bind = [&](EventID event, void (Fruit::*method)(Component*, const Ombrix::EventPayload*)) {
        if (on) {
            E::RegisterListener(this, event, method);
        } else {
            E::RemoveListener(this, event, method);
        }
    };
    bind(EventID::DestroyAllFruit, &Fruit::DestroyFruitEvent);
    bind(EventID::Lose, &Fruit::LoseEvent);
    bind(EventID::ResetCombo, &Fruit::ResetCombo);
    bind(EventID::Shuffle, &Fruit::Shuffle);
    bind(EventID::UpdateSkin, &Fruit::UpdateSkin);
    bind(EventID::DestroyTypeItem, &Fruit::DestroyTypeItemListener);
    bind(EventID::DestroyFruitVictory, &Fruit::VictoryListener);
}

void Fruit::OnDisable() {
    // The body's scale and the skeleton's shake are separate tweens on separate transforms; both
    // must end here, or they would go on moving a fruit that has left the board.
    Tweens::Kill(transform());
    if (Transform* look = SkeletonTransform()) Tweens::Kill(look);
}

Transform* Fruit::SkeletonTransform() const {
    SkeletonAnimationController* controller = skeletonAnimationController.Get();
    return controller ? controller->transform() : nullptr;
}

void Fruit::SetStart() {
    // Comes before the watch starts, because a contact flag left from the fruit's last use would
    // let the watch pass its first test at once.
    ResetFruit();
    loseWatch_.Stop();
    loseWatch_ = StartRoutine(LoseWatch(this));
}

void Fruit::ResetFruit() {
    SetSkin();
    isContact = isContactOther = isDown = isRedFruit = false;
    // Also undoes the freeze that a loss puts on the body; only the knife keeps its rotation
    // locked.
    rigibody->SetFreezeRotation(IsKnife());
    SetSortingGroup(false);
    isCheckSpawnDone = false;
}

// True holds the fruit for aiming, with no collisions and no reaction to forces. False releases it
// and sets isDown, by which the event handlers tell a dropped fruit from one still held.
void Fruit::SetStatic(bool isStatic) {
    if (isStatic) {
        rigibody->SetBodyType(RigidBodyType2D::Kinematic);
        myCollider->SetEnabled(false);
        return;
    }
    myCollider->SetEnabled(true);
    rigibody->SetBodyType(RigidBodyType2D::Dynamic);
    isDown = true;
    SetSortingGroup(false);
}

void Fruit::SetSortingGroup(bool isEnable) {
    sortingGroupEnabled = isEnable;
    sortingGroupOrder = isEnable ? 5 : 0;
    if (SkeletonAnimationController* controller = skeletonAnimationController.Get())
        controller->SetOrderLayer(sortingGroupOrder);
}

// For a fruit put back on the board: unlike SetStatic(true) it keeps the collider on, so the fruit
// takes up its space while it stands still for 0.3 s before moving freely. Stopping the earlier
// routine keeps an old timer from ending that pause too soon.
void Fruit::SetStaticFirst() {
    settle_.Stop();
    myCollider->SetEnabled(true);
    rigibody->SetBodyType(RigidBodyType2D::Kinematic);
    settle_ = StartRoutine(SettleRestored(this));
}

void Fruit::CheckSpawn() {
    if (isCheckSpawnDone) return;
    Vector3 p = transform()->position();
    // Raises the fruit in steps of 0.1 until its circle is free: if 4.0 and 4.1 are blocked, it is
    // released at 4.2. The guard ends the search after 10000 steps.
    float y = p.y;
    // The aimed fruit's own collider is off, so it never finds itself.
    for (int guard = 0;
         guard < 10000 && Physics2D::OverlapCircle({p.x, y}, radiusFruit, layerCheckColliderSpawn); ++guard)
        y += 0.1f;
    isCheckSpawnDone = true;
    transform()->SetPosition({p.x, y, 0.0f});
    // Follows the search, since it switches the collider on, and precedes the push, since a
    // kinematic body does not respond to force.
    SetStatic(false);
    AddForceDown();
}

void Fruit::AddForceDown() {
    // Multiplying by the mass gives light and heavy fruits the same acceleration: a mass of 2 gets
    // twice the force of a mass of 1.
    rigibody->AddForce({0.0f, forceDown * rigibody->mass()}, ForceMode2D::Force);
}

void Fruit::EffectStart() {
    Tweens::Kill(transform());
    Fruit* self = this;
    auto done = [self] {
        if (FruitBoard* board = self->Board()) board->FruitGrown(*self);
    };
    // The aimed fruit pops up from nothing and slightly overshoots. Other fruits grow from half
    // size among their neighbours, on the fixed update, so that the growth keeps step with the
    // physics. Both report FruitGrown when done.
    if (isFruitCurentSpawnInTop) {
        transform()->SetLocalScale(Vector3::Zero());
        Tweens::Scale(transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete(done);
    } else {
        transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        Tweens::Scale(transform(), 1.0f, 0.15f)
            .SetEase(Ease::Linear)
            .SetUpdate(UpdateMode::Fixed)
            .OnComplete(done);
    }
}

void Fruit::PlayAnimation(const char* name) {
    if (SkeletonAnimationController* controller = skeletonAnimationController.Get())
        controller->SetAnimation(name, false, 1.0f);
}

void Fruit::SetEmotion(TypeEmotion typeEmotion) {
    if (IsKnife()) return;
    // After a loss the Drop, Idle and Suprise faces are refused, so a late IdleAfter cannot wipe
    // off a Sad or Die face.
    bool lost = GameLost();
    switch (typeEmotion) {
        case TypeEmotion::Drop:
            if (!lost) PlayAnimation(Fruit_SkeletonData::drop_anim);
            break;
        case TypeEmotion::Idle:
            if (!lost) PlayAnimation(Fruit_SkeletonData::happy_anim);
            break;
        case TypeEmotion::Sad:
            PlayAnimation(Fruit_SkeletonData::sad_anim);
            break;
        case TypeEmotion::Suprise:
            if (lost) break;
            PlayAnimation(Fruit_SkeletonData::suprise_anim[size_t(Random::Range(0, 2))]);
            if (sceneObject()->activeInHierarchy()) StartRoutine(IdleAfter(this, 0.2f));
            break;
        case TypeEmotion::Die:
            PlayAnimation(Fruit_SkeletonData::die_anim);
            break;
    }
}

void Fruit::SetSkin() {
    SkeletonAnimationController* controller = skeletonAnimationController.Get();
    if (!controller) return;
    int skin = GameData::IsInstanceValid() ? GameData::Instance()->SkinSelectedID() : 0;
    controller->SetSkin({SkinName(skin)});
}

void Fruit::OnContactBegin(const Contact2D& contact) {
    if (GameLost()) return;
    Collider2D* other = contact.otherCollider.Get();
    if (!other) return;
    SceneObject* otherObject = other->sceneObject();
    if (otherObject->tag == TagName::Fruit) {
        Fruit* fruit = otherObject->GetComponentInParent<Fruit>();
        otherFruit = Ref<Fruit>(fruit);
        if (fruit && !isContact) {
            // A fruit of another kind, or one already taken by a merge, is just something to land
            // on.
            if (fruit->id != id || fruit->isContact) {
                if (board_) board_->FruitLanded(*this);
            } else {
                // Both flags are set before the board is told. If the partner gets its own
                // callback for the same touch, or a third fruit of the kind touches either one,
                // the flag stops a second merge.
                isContact = true;
                fruit->isContact = true;
                if (board_) board_->FruitsMerged(*this, *fruit, {contact.point.x, contact.point.y, 0.0f});
                fruit->DestroyFruit();
                DestroyFruit();
                // This fruit has just been removed, so the landing code below must not run on it.
                return;
            }
        }
    } else {
        if (otherObject->tag == TagName::Ground && board_) board_->FruitLanded(*this);
        otherFruit = nullptr;
    }
    // Only the first touch of a fruit dropped from the top changes faces; the flag is cleared so
    // later touches leave them alone.
    if (!isContactOther && isFruitCurentSpawnInTop) {
        isFruitCurentSpawnInTop = false;
        if (Fruit* o = otherFruit.Get()) o->SetEmotion(TypeEmotion::Suprise);
        SetEmotion(TypeEmotion::Idle);
    }
    // Any collider counts here, walls included, and from now on the lose watch looks at the
    // fruit's speed.
    isContactOther = true;
}

void Fruit::MergeBlast() {
    if (IsKnife() || !info) return;
    Vector3 p = transform()->position();
    for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, 1.2f * radiusFruit)) {
        RigidBody2D* body = c->attachedRigidbody();
        if (!body || body == rigibody) continue;
        Vector2 d = body->position() - Vector2{p.x, p.y};
        // The push hardly fades over the short reach: at a distance of 2 the factor is 0.98, so a
        // forceBomb of 5 gives 4.9. It would reach zero at 100.
        float f = 1.0f - d.Length() / 100.0f;
        if (f <= 0.0f) f = 0.0f;
        body->AddForce(d.Normalized() * (f * info->forceBomb), ForceMode2D::Impulse);
    }
}

void Fruit::DestroyFruit() {
    // Switched off first so the fruit takes part in no further contacts while it is being removed.
    // Stopping the routines then ends the lose watch, the settling and any pending change of face.
    myCollider->SetEnabled(false);
    StopAllRoutines();
    if (board_) board_->FruitRemoved(*this);
    transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    if (auto* pooled = sceneObject()->GetComponent<BasePooling>()) {
        pooled->Disable();
    } else {
        sceneObject()->SetActive(false);
    }
}

void Fruit::Lose() {
    isRedFruit = true;
    // This fruit listens for Lose as well and plays Sad in its own LoseEvent; Die is asked for
    // after the post.
    EventDispatcherExtension::PostEvent(this, EventID::Lose);
    if (board_) board_->FruitCrossedLine(*this);
    rigibody->SetBodyType(RigidBodyType2D::Kinematic);
    rigibody->SetFreezeRotation(true);
    SetEmotion(TypeEmotion::Die);
}

void Fruit::DestroyFruitEvent(Component*, const Ombrix::EventPayload*) {
    DestroyFruit();
}

void Fruit::LoseEvent(Component*, const Ombrix::EventPayload*) {
    if (!sceneObject()->activeInHierarchy()) return;
    // A fruit still held or still in the air is removed; those that have landed stay as the frozen
    // picture of the lost board.
    if (!isDown || !isContactOther) {
        DestroyFruit();
        return;
    }
    SetEmotion(TypeEmotion::Sad);
    rigibody->SetBodyType(RigidBodyType2D::Kinematic);
    rigibody->SetVelocity({});
    rigibody->SetFreezeRotation(true);
    // Shakes only the skeleton, so body and collider stay where they were.
    if (Transform* look = SkeletonTransform())
        Tweens::ShakePosition(look, 1.5f, {0.2f, 0.2f, 0.0f}, 15, 90.0f, true).SetEase(Ease::InOutQuad);
}

void Fruit::ResetCombo(Component*, const Ombrix::EventPayload*) {
    indexCombo = 0;
}

void Fruit::Shuffle(Component*, const Ombrix::EventPayload*) {
    if (!sceneObject()->activeInHierarchy()) return;
    float a = float(Random::Range(-2000, 2000));
    float b = float(Random::Range(700, 1000));
    // Not scaled by mass, unlike AddForceDown, so heavier fruits are thrown less far. The sideways
    // part goes either way, the other part always up.
    rigibody->AddForce({a, b}, ForceMode2D::Force);
}

void Fruit::UpdateSkin(Component*, const Ombrix::EventPayload*) {
    SetSkin();
}

void Fruit::DestroyTypeItemListener(Component*, const Ombrix::EventPayload*) {
    // The isDown test spares the fruit still being aimed, and the activity test skips those in the
    // pool.
    if (!board_ || id != board_->KindToDestroy() || !isDown || !sceneObject()->activeInHierarchy()) return;
    GameFeedback::Shot(eSoundName::Pop1);
    board_->FruitCleared(*this);
    DestroyFruit();
}

void Fruit::VictoryListener(Component*, const Ombrix::EventPayload*) {
    if (board_) board_->ClearForVictory(*this);
}
