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

// One fruit on the board: merges with its kind on contact, the release into the physics, the lose watch,
// its expressions and its reactions to board-wide events. Fruit bodies belong to the pool.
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
    void OnEnable() override;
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
    void SpawnNextFruit(Ombrix::Engine::Vector3 positionContact, int32_t indexCombothisFruit,
                        int32_t indexComboOtherFruit);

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
    void MergeBlast();
    void StartVictoryClearance();
    void PlayAnimation(const char* name);
    // The skeleton's own object (shaken and tweened apart from the body), or null.
    Ombrix::Engine::Transform* SkeletonTransform() const;
    void Register(bool on);

    Ombrix::Engine::RoutineHandle loseWatch_;
    Ombrix::Engine::RoutineHandle settle_;
    bool registered_ = false;
};
