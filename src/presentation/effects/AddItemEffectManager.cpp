/*
 * Runs reward flights and spend labels on a canvas of its own. A show call may first change the
 * stored amount, then starts a Flight routine that launches icons at intervals; each icon is
 * carried by tweens, and its landing adds a share to the shown amount and posts UpdateData. The
 * shares of a flight add up to the whole reward, so the shown amount catches up with the stored
 * one. Spend labels take a separate path, from an event or a direct call, and need an active
 * ItemFlightTarget.
 */
#include "presentation/effects/AddItemEffectManager.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/effects/ItemFlightTarget.h"
#include "presentation/effects/ItemShowUIController.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::PoolingManager;

namespace {
// Canvas units of one scatter unit.
constexpr float kUnit = 100.0f;

void Sound(Ombrix::Audio::eSoundName name) {
    if (auto* audio = Ombrix::Audio::AudioManager::TryInstance()) audio->Shot(name);
}

// Gives null when there is no pool, the pool yields nothing, or the object lacks the controller;
// callers carry on without the visual.
ItemShowUIController* TakeIcon(ePrefabPool kind, Transform* parent, Vector3 at) {
    if (!PoolingManager::IsInstanceValid()) return nullptr;
    auto* pooled = PoolingManager::Instance()->GetObject(kind, parent, at);
    return pooled ? pooled->sceneObject()->GetComponent<ItemShowUIController>() : nullptr;
}
}  // namespace

AddItemEffectManager* AddItemEffectManager::Create() {
    auto* root = UI::RectTransform::Create("AddItemEffectManager");
    SceneObject* o = root->sceneObject();
    o->AddComponent<UI::Canvas>()->SetSorting("UI", kSortingOrder);
    o->AddComponent<UI::CanvasScaler>();
    auto* manager = o->AddComponent<AddItemEffectManager>();
    auto* rows = UI::RectTransform::Create("PosRewardUI", root);
    rows->Stretch();
    auto* icons = UI::RectTransform::Create("CanvasUI", root);
    icons->Stretch();
    manager->posRewardUI = Ref<UI::RectTransform>(rows);
    manager->canvasUI = Ref<UI::RectTransform>(icons);
    return manager;
}

void AddItemEffectManager::Awake() {
    SingletonComponent::Awake();
    // A duplicate leaves before the prefabs are registered, so that work is left to the surviving
    // instance.
    if (isDuplicate()) return;
    ItemShowUIController::RegisterPrefabs();
}

void AddItemEffectManager::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::ShowSpendItemUI,
                                               &AddItemEffectManager::SpendEvent);
    listening_ = true;
}

void AddItemEffectManager::OnDestroy() {
    // The flag is set in Start, so an instance destroyed before then has no listener to remove.
    if (listening_)
        EventDispatcherExtension::RemoveListener(this, EventID::ShowSpendItemUI,
                                                 &AddItemEffectManager::SpendEvent);
    listening_ = false;
    SingletonComponent::OnDestroy();
}

void AddItemEffectManager::SetData(ItemResourceType itemType, int32_t amount) {
    GameData* data = GameData::TryInstance();
    if (!data) return;
    if (itemType == ItemResourceType::Coin) {
        data->SetCoin(data->Coin() + amount);
        GameData::NoteCoins(amount);
    }
    if (itemType == ItemResourceType::Diamond) data->SetDiamond(data->Diamond() + amount);
    // Posted after the amounts are written, so listeners read the new values.
    EventDispatcherExtension::PostEvent(data, EventID::UpdateData);
}

Vector3 AddItemEffectManager::TargetOf(ItemResourceType type) const {
    // With no active counter of this kind, icons head for the middle of the screen's width, 100
    // units short of its full height.
    if (ItemFlightTarget* target = ItemFlightTarget::Current(type)) return target->transform()->position();
    Vector2 s = UI::Canvas::ScreenSize();
    return {s.x * 0.5f, s.y - 100.0f, 0.0f};
}

void AddItemEffectManager::ShowItemsUI(ItemResourceType itemType, int32_t valueReward, Callback callback,
                                       int amountItem, bool canSetData) {
    // Nothing to show for zero or less: the stored amount stays as it is and the callback is not
    // run.
    if (valueReward <= 0) return;
    // Pass false when the stored amount is already up to date, otherwise the reward is counted
    // twice.
    if (canSetData) SetData(itemType, valueReward);
    Vector2 s = UI::Canvas::ScreenSize();
    flights_.push_back(StartRoutine(Flight(this, itemType, {s.x * 0.5f, s.y * 0.5f, 0.0f}, valueReward,
                                           amountItem, std::move(callback), true)));
}

void AddItemEffectManager::ShowItemsUIWithStartPos(ItemResourceType itemType, Vector3 startPos,
                                                   int32_t valueReward, Callback callback, int amountItem,
                                                   bool canSetData) {
    if (valueReward <= 0) return;
    if (canSetData) SetData(itemType, valueReward);
    flights_.push_back(
        StartRoutine(Flight(this, itemType, startPos, valueReward, amountItem, std::move(callback), false)));
}

// Paces one reward: the row pops in, icons leave one by one, the row shrinks away, then the
// callback runs. The callback is taken by value because the routine outlives the call that started
// it.
Routine AddItemEffectManager::Flight(AddItemEffectManager* self, ItemResourceType type, Vector3 start,
                                     int32_t value, int amount, Callback callback, bool withRow) {
    ItemShowUIController* row = nullptr;
    if (withRow) {
        row = TakeIcon(ePrefabPool::ItemRewardUIShow, self->posRewardUI.Get(), start);
        // Without a row the flight skips the pop and its wait and goes straight to the icons.
        if (row) {
            row->SetIcon(type);
            if (auto* t = row->valueText.Get()) t->text = "+" + std::to_string(value);
            row->transform()->SetAsLastSibling();
            row->transform()->SetLocalScale(Vector3::Zero());
            Tweens::Scale(row->transform(), 1.0f, 0.2f).SetEase(Ease::OutQuad).SetUnscaled();
            co_await WaitForSecondsRealtime{0.2f};
        }
    }
    // Never more icons than units of reward, so each one carries at least 1. An amount of zero
    // gives no icons and also keeps the division below from running.
    const int icons = std::min(amount, value);
    if (icons > 0) {
        // The last icon takes what does not divide evenly: 25 over 10 icons gives nine shares of 2
        // and a last one of 7.
        const int32_t share = value / icons, remainder = value % icons;
        Sound(Ombrix::Audio::eSoundName::CoinMove);
        for (int i = 0; i < icons; ++i) {
            self->EffectItemUI(type, start, share + (i == icons - 1 ? remainder : 0));
            co_await WaitForSecondsRealtime{self->timeBetween};
        }
    }
    // The end is timed, not counted from landings. An icon needs 0.2 + 0.2 + timeMove = 1.4
    // seconds by default; after the last launch the routine waits 0.1 + 2 seconds for Type2, so
    // the icons land first, but 0.1 + 1 for Type1, so the callback comes before the last landing.
    co_await WaitForSecondsRealtime{self->typeEffectUI == TypeEffect::Type1 ? 1.0f : 2.0f};
    // The row may have been switched off during the waits; then it is left alone.
    if (row && row->sceneObject()->activeInHierarchy()) {
        Tweens::Scale(row->transform(), 0.0f, 0.2f).SetEase(Ease::InOutBack).SetUnscaled();
        co_await WaitForSecondsRealtime{0.2f};
        row->MoveDone();
    }
    if (callback) callback();
}

// Starts one icon on two tweens in a row: a short hop to a scattered point, then a curve to the
// counter.
void AddItemEffectManager::EffectItemUI(ItemResourceType type, Vector3 start, int32_t share) {
    ItemShowUIController* icon = TakeIcon(ePrefabPool::ItemShowUIPrefab, canvasUI.Get(), start);
    if (!icon) {
        // With no icon to fly, the share lands at once so the shown amount still receives it.
        SetDataDoneEffectItemUI(type, share);
        return;
    }
    icon->SetIcon(type);
    icon->transform()->SetSiblingIndex(0);
    // Set on every take, since a pooled object is used again and again.
    icon->transform()->SetLocalScale(Vector3::One());
    icon->FadeInEffect(0.1f);
    // Scatter is up to 150 canvas units each way on both axes. The generator has a fixed seed, so
    // the sequence of draws repeats from run to run.
    std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
    const float dx = spread(rng_), dy = spread(rng_);
    const Vector3 p{start.x + dx * kUnit, start.y + dy * kUnit, 0.0f};
    // Read once at launch: a counter that moves afterwards is not followed.
    const Vector3 target = TargetOf(type);
    // The middle of the last leg, pushed sideways for a curve.
    const float angle = std::atan2(target.y - p.y, target.x - p.x);
    // The offset is 200 units at right angles to the leg, its sign taken from the scatter. With
    // the target straight above, the sine is 1 and the cosine 0, so an icon scattered right curves
    // left and one scattered left curves right.
    const float side = (dx >= 0.0f ? 2.0f : -2.0f) * kUnit;
    const Vector3 m{(p.x + target.x) * 0.5f - std::sin(angle) * side,
                    (p.y + target.y) * 0.5f + std::cos(angle) * side, 0.0f};
    ++iconsInFlight;
    AddItemEffectManager* self = this;
    Transform* t = icon->transform();
    const float move = timeMove;
    Tweens::Move(t, p, 0.2f)
        .SetEase(Ease::OutBack)
        .SetUnscaled()
        .OnComplete([self, icon, t, p, m, target, move, type, share] {
            // Created only when the hop is done, so the two moves never pull on the same transform
            // together.
            Tweens::Path(t, {p, m, target}, move)
                .SetEase(Ease::InBack)
                .SetDelay(0.2f)
                .SetUnscaled()
                .OnComplete([self, icon, type, share] {
                    self->SetDataDoneEffectItemUI(type, share);
                    icon->SetEffectMoveDone(1.0f, 0.2f, true);
                });
        });
}

void AddItemEffectManager::SetDataDoneEffectItemUI(ItemResourceType type, int32_t share) {
    // A share can land without a flight, when no icon was available; the floor keeps the count
    // from going negative.
    iconsInFlight = std::max(0, iconsInFlight - 1);
    ++iconsLanded;
    GameData* data = GameData::TryInstance();
    if (data && type == ItemResourceType::Coin) data->CoinFake += share;
    if (data && type == ItemResourceType::Diamond) data->DiamondFake += share;
    if (data) EventDispatcherExtension::PostEvent(data, EventID::UpdateData);
    Sound(type == ItemResourceType::Diamond ? Ombrix::Audio::eSoundName::CollectDiamond
                                            : Ombrix::Audio::eSoundName::CollectCoin);
}

void AddItemEffectManager::ShowSpendItemUI(ItemResourceType type, const std::string& value, bool isSpend) {
    ItemFlightTarget* target = ItemFlightTarget::Current(type);
    if (!target) return;
    // One label is kept per kind and reused. The lookup inserts an empty reference on first use,
    // which the next test fills in.
    Ref<UI::Text>& slot = spendLabels_[type];
    if (!slot) {
        auto* rect = UI::RectTransform::Create("Spend", canvasUI.Get());
        rect->SetSizeDelta({260.0f, 80.0f});
        auto* label = rect->sceneObject()->AddComponent<UI::Text>();
        label->fontSize = 56.0f;
        label->outlineWidth = 6.0f;
        label->outlineColor = Color::White();
        rect->sceneObject()->AddComponent<UI::CanvasGroup>();
        slot = Ref<UI::Text>(label);
    }
    UI::Text* label = slot.Get();
    auto* group = label->sceneObject()->GetComponent<UI::CanvasGroup>();
    Transform* t = label->transform();
    // Ends the previous showing first; its pending fade-out would otherwise dim the new text too
    // early.
    Tweens::Kill(t);
    if (group) Tweens::Kill(group);
    label->text = value;
    label->color = isSpend ? Color::FromHex(0xE53935) : Color::FromHex(0x43A047);
    label->sceneObject()->SetActive(true);
    const Vector3 at = target->transform()->position();
    t->SetPosition({at.x + 60.0f, at.y - 40.0f, 0.0f});
    t->SetAsLastSibling();
    if (group) {
        group->alpha = 0.0f;
        Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.25f)
            .SetUnscaled();
        // Both fades are queued at once: in until 0.25 seconds, opaque until 1.5, gone at 2. The
        // label stays active at zero alpha until the next use.
        Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.5f)
            .SetDelay(1.5f)
            .SetUnscaled();
    }
    Tweens::Move(t, {at.x + 60.0f, at.y - 140.0f, 0.0f}, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
    Sound(Ombrix::Audio::eSoundName::SpendCoin);
}

void AddItemEffectManager::SpendEvent(Component*, const Ombrix::EventPayload* payload) {
    // The payload order is kind, text, spend flag. Missing entries fall back to coins and to
    // spending.
    const Ombrix::EnumValue* kind = Ombrix::PayloadEnum(payload, 0);
    const std::string* text = Ombrix::PayloadString(payload, 1);
    const bool* spend = Ombrix::PayloadBool(payload, 2);
    ShowSpendItemUI(kind ? ItemResourceType(kind->value) : ItemResourceType::Coin, text ? *text : "",
                    spend ? *spend : true);
}

void AddItemEffectManager::StopAll() {
    // Stopped flights launch no more icons and do not reach their callback. Icons already launched
    // run on tweens, not on the routine, so they still land.
    for (RoutineHandle& h : flights_) h.Stop();
    flights_.clear();
}
