#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "frame/EventDispatcher.h"
#include "gameplay/fruit/AFruit.h"
#include "presentation/anim/SkeletonAnimationController.h"
#include "presentation/audio/eSoundName.h"

class FruitBoard;

// One fruit on the board: meets its kind on contact, the release into the physics, the lose watch, its
// expressions and its reactions to board-wide events. It reports what happens to it to the board that took
// it from the pool (FruitBoard). Fruit bodies belong to the pool.
class Fruit : public Ombrix::Engine::Component {
public:
    enum class TypeEmotion : int32_t { Drop = 0, Idle = 1, Sad = 2, Suprise = 3, Die = 4 };

    int32_t id = 0;
    // Plays the fruit's animations and skins, on the skeleton's own object.
    Ombrix::Engine::Ref<SkeletonAnimationController> skeletonAnimationController;
    Ombrix::Engine::RigidBody2D* rigibody = nullptr;
    Ombrix::Engine::CircleCollider2D* myCollider = nullptr;
    // Draws the aimed fruit over the board.
    bool sortingGroupEnabled = false;
    int sortingGroupOrder = 0;
    int32_t indexCombo = 0;
    float radiusFruit = 0.5f;  // world units; equals the collider's radius
    bool isContact = false;
    bool isContactOther = false;
    bool isDown = false;
    bool isFruitCurentSpawnInTop = false;
    bool isRedFruit = false;
    std::optional<AFruit> info;
    float forceDown = 0.0f;
    Ombrix::Engine::Ref<Fruit> otherFruit;
    uint32_t layerCheckColliderSpawn = 0;
    bool isCheckSpawnDone = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnContactBegin(const Ombrix::Engine::Contact2D& contact) override;

    void SetStart();
    void ResetFruit();
    void SetStatic(bool isStatic);
    void SetSortingGroup(bool isEnable);
    void SetStaticFirst();
    void CheckSpawn();
    void AddForceDown();
    void EffectStart();
    void SetEmotion(TypeEmotion typeEmotion);
    void SetSkin();
    void DestroyFruit();
    void Lose();
    // The push a fruit made by a merge gives the fruits around it.
    void MergeBlast();

    // The board this fruit reports to; set when the board takes it from the pool.
    FruitBoard* Board() const { return board_; }
    void SetBoard(FruitBoard* board) { board_ = board; }
    // The pop of a merge that makes `kind`.
    static Ombrix::Audio::eSoundName PopFor(int kind);

    // Bus handlers.
    virtual void DestroyFruitEvent(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);
    virtual void LoseEvent(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);
    virtual void ResetCombo(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);
    virtual void Shuffle(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);
    virtual void UpdateSkin(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);
    virtual void DestroyTypeItemListener(Ombrix::Engine::Component* sender,
                                         const Ombrix::EventPayload* payload);
    virtual void VictoryListener(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);

    bool IsKnife() const;
    // Lowest point of the fruit, world units.
    float Bottom() const;

private:
    bool GameLost() const;
    void PlayAnimation(const char* name);
    // The skeleton's own object (shaken and tweened apart from the body), or null.
    Ombrix::Engine::Transform* SkeletonTransform() const;
    void Register(bool on);

    FruitBoard* board_ = nullptr;
    Ombrix::Engine::RoutineHandle loseWatch_;
    Ombrix::Engine::RoutineHandle settle_;
    bool registered_ = false;
};
