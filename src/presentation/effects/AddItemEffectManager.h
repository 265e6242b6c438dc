#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "data/ItemResourceType.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

namespace Ombrix::Engine::UI {
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI

// Rewards that fly: icons burst out where a reward was won and fly one after another to the counter of their
// kind; the stored amount rises at once, the shown one (CoinFake, DiamondFake) as each icon lands. Spending
// shows a short red label by the counter. It has its own canvas over the screens; everything runs on real
// time so it plays over a paused game.
class AddItemEffectManager : public Ombrix::SingletonComponent<AddItemEffectManager> {
public:
    enum class TypeEffect { Type1 = 0, Type2 = 1 };
    using Callback = std::function<void()>;
    static constexpr int kSortingOrder = 250;
    static constexpr int kDefaultIcons = 10;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> canvasUI;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> posRewardUI;
    TypeEffect typeEffectUI = TypeEffect::Type2;
    float timeBetween = 0.1f;
    float timeMove = 1.0f;
    // Icons still flying and icons landed since the start (tests and pictures).
    int iconsInFlight = 0;
    int iconsLanded = 0;

    // The manager on its own canvas at the root of the active scene.
    static AddItemEffectManager* Create();

    // A reward row pops up in the middle of the screen and its icons fly to the counter.
    void ShowItemsUI(ItemResourceType itemType, int32_t valueReward, Callback callback = {},
                     int amountItem = kDefaultIcons, bool canSetData = true);
    // The icons start at a world point of the canvas (a button, a board position shown on screen).
    void ShowItemsUIWithStartPos(ItemResourceType itemType, Ombrix::Engine::Vector3 startPos,
                                 int32_t valueReward, Callback callback = {}, int amountItem = kDefaultIcons,
                                 bool canSetData = true);
    void ShowSpendItemUI(ItemResourceType type, const std::string& value, bool isSpend);
    // The stored coins or diamonds rise by `amount` (the shown ones follow the icons).
    static void SetData(ItemResourceType itemType, int32_t amount);
    void StopAll();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Ombrix::Engine::Routine Flight(AddItemEffectManager* self, ItemResourceType type,
                                          Ombrix::Engine::Vector3 start, int32_t value, int amount,
                                          Callback callback, bool row);
    // One icon's flight to its counter, and its arrival (its share added to the shown amount).
    void EffectItemUI(ItemResourceType type, Ombrix::Engine::Vector3 start, int32_t share);
    void SetDataDoneEffectItemUI(ItemResourceType type, int32_t share);
    Ombrix::Engine::Vector3 TargetOf(ItemResourceType type) const;
    void SpendEvent(Ombrix::Engine::Component*, const Ombrix::EventPayload*);

    std::mt19937 rng_{20261226u};
    std::map<ItemResourceType, Ombrix::Engine::Ref<Ombrix::Engine::UI::Text>> spendLabels_;
    std::vector<Ombrix::Engine::RoutineHandle> flights_;
    bool listening_ = false;
};
