#pragma once

#include <array>
#include <functional>

#include "data/ItemResourceType.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

namespace Ombrix::Engine {
class SceneObject;
}
class LevelController;

// The board side of the four boosters: the knife aimed in place of the fruit, the fork's plate that waits
// for a tapped fruit, the shuffle under a lid, and the removal of the two smallest kinds. It lives beside the
// board, sets the flags the board reads (LevelController::boosters) and ends whatever runs when the board is
// reset. What it shows on the HUD goes through the hooks below.
class BoardBoosters : public Ombrix::SingletonComponent<BoardBoosters> {
public:
    static constexpr float kShuffleSeconds = 1.5f;
    // The dead line is lifted this far while a shuffle throws the fruits about.
    static constexpr float kShuffleDeadLift = 20.0f;
    static constexpr float kDestroyStepSeconds = 0.1f;

    struct Hooks {
        // The knife, destroy and shuffle buttons take taps again (true) or not while the plate waits.
        std::function<void(bool)> interactableWithPlate;
        // The fork button's highlight goes.
        std::function<void()> disableEffectPlate;
    };
    static Hooks& Hud();

    // The lid over the container while a shuffle runs; made on first use when not set.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> colliderUp;
    // The board's pointing hand of the knife and fork lessons.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> handTutorial;
    // Where the plate flies from (the fork button).
    Ombrix::Engine::Vector3 _startPosition;
    // Uses of each booster (knife, fork, shuffle, destroy) and fruits cut by knives since the start.
    std::array<int, 4> used{};
    int fruitsCut = 0;

    static int IndexOf(ItemResourceType type);

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // A booster may be used: fruits on the board, the plate not waiting, no shuffle running and the game
    // neither won nor lost.
    bool CheckCanUseItem() const;
    // The knife in place of the aimed fruit.
    void UseKnife();
    void ItemPlateClick(Ombrix::Engine::Vector3 startPosition);
    // The plate's target under a world point; true when a fruit was taken.
    bool DestroyFruitWithItemPlate(Ombrix::Engine::Vector2 worldPoint);
    void ItemShufferClick();
    void ItemDestroyTypeClick();
    void ShowTutorailHand(bool isShow);
    bool ShuffleRunning() const;

    // Ends the plate's wait, a running shuffle and the lesson hand (the board was reset).
    void EndAll();

private:
    static Ombrix::Engine::Routine ShuffleFor(BoardBoosters* self);
    static Ombrix::Engine::Routine DestroyBase(BoardBoosters* self);
    LevelController* Board() const;
    void EndShuffle();
    void Report(ItemResourceType type);
    void MakeLid();
    void OnBoardReset(Ombrix::Engine::Component*, const Ombrix::EventPayload*);

    Ombrix::Engine::RoutineHandle shuffle_;
    Ombrix::Engine::RoutineHandle destroy_;
    bool deadLifted_ = false;
    bool listening_ = false;
};
