// The level-mode parts of the gameplay HUD: order bar, customer-need panel, evolution info, boosters.
#include <string>

#include "data/ThemeInfo.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "presentation/audio/AudioManager.h"
#include "ui/boosters/AItem.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/hud/OrderTrail.h"
#include "ui/skins/SkinRules.h"

using namespace Ombrix::Engine;
using Ombrix::Audio::AudioManager;
using Ombrix::Audio::eSoundName;

namespace {
// An empty ref is skipped, so callers can pass optional scene parts without checking them.
void Show(const Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get()) o->SetActive(value);
}
// Switches the component's whole scene object on or off, not just the component.
template <class C>
void Show(const Ref<C>& component, bool value) {
    if (C* c = component.Get()) c->sceneObject()->SetActive(value);
}
void PlaySound(eSoundName name) {
    if (AudioManager::IsInstanceValid()) AudioManager::Instance()->Shot(name, 1.0f);
}
}  // namespace

// Fills the order bar and the customer-need panel from one list, where index i means the same
// order in both. Each pair holds the fruit id first and the amount ordered second. Slots past the
// last order are hidden, and outside level mode nothing is touched.
void GameplayMenu::InitFruitTargetInLevel() {
    if (!Host().IsLevelMode()) return;
    SetTitleVictory(false);
    std::vector<std::pair<int, int>> orders;
    if (Host().levelOrders) orders = Host().levelOrders();
    // A restored board keeps its progress: the slots show what was made, not zero.
    std::vector<int> made;
    if (Host().levelProgress) made = Host().levelProgress();
    // The entries in use sit centred on the bar and in the bubble.
    auto centre = [&orders](Component* slot, size_t i, float spacing) {
        // With three orders the offsets are -1, 0 and +1 times the spacing; with two they are -0.5
        // and +0.5. It is called for used slots only, so orders is not empty here and size() - 1
        // cannot wrap.
        if (auto* rt = dynamic_cast<RectTransform*>(slot->transform()))
            rt->SetAnchoredPositionX((float(i) - float(orders.size() - 1) * 0.5f) * spacing);
    };
    for (size_t i = 0; i < listFruitTargetUI.size(); ++i) {
        const bool used = i < orders.size();
        if (FruitTargetUI* bar = listFruitTargetUI[i].Get()) {
            if (used) centre(bar, i, FruitTargetUI::kSpacing);
            bar->sceneObject()->SetActive(used);
            if (used) {
                bar->SetIconFruit(orders[i].first);
                // Set ahead of SetTotalFruit, so the restored count is in place when that call
                // runs. An order with no progress entry starts at 0.
                bar->currentFruit = i < made.size() ? made[i] : 0;
                bar->SetTotalFruit(orders[i].second);
                bar->SetEffectDone(false);
            }
        }
        FruitCustomerTarget* need =
            i < listFruitTargetInCustomerNeed.size() ? listFruitTargetInCustomerNeed[i].Get() : nullptr;
        if (!need) continue;
        need->sceneObject()->SetActive(used);
        if (!used) continue;
        centre(need, i, FruitCustomerTarget::kSpacing);
        need->SetIconFruit(orders[i].first);
        need->SetTotalFruit(orders[i].second);
    }
}

// Sets an order's count, either at once or when a trail lands. The count is set here if no effect
// is wanted or Fly returns false; if Fly returns true, the trail's completion sets it instead, so
// it is never set twice.
void GameplayMenu::UpdateTextMissionFruit(int indexOfList, int value, bool isShowEffect,
                                          Vector3 positionEffect) {
    if (indexOfList < 0 || size_t(indexOfList) >= listFruitTargetUI.size()) return;
    FruitTargetUI* slot = listFruitTargetUI[size_t(indexOfList)].Get();
    if (!slot) return;
    if (!isShowEffect || !OrderTrail::Fly(positionEffect, *slot, value)) slot->SetCurrentFruit(value);
}

// Second half of opening the panel, called by the sequence in ShowCustomerNeedPanel. It brings in
// the customer picked there (1 is the capybara, 0 the hippo with its hand) and starts the
// auto-close countdown.
void GameplayMenu::ShowCustomer() {
    Show(capybaraObj, idCustomer == 1);
    Show(hippoObj, idCustomer == 0);
    Show(hippoHandObj, idCustomer == 0);
    Show(fruitTargetCustomerObj, true);
    // Entries appear one after another: the first gets 0.15, the second 0.30, the third 0.45.
    for (size_t i = 0; i < listFruitTargetInCustomerNeed.size(); ++i)
        if (FruitCustomerTarget* slot = listFruitTargetInCustomerNeed[i].Get())
            slot->SetAnimShow(float(i + 1) * 0.15f);
    autoCloseRoutine_.Stop();
    if (!isDisablePopupCustomNeed) autoCloseRoutine_ = StartRoutine(CloseCustomerNeedLater(this));
}

// Waits three seconds, then checks the flag again, because the panel may have been closed in the
// meantime.
Routine GameplayMenu::CloseCustomerNeedLater(GameplayMenu* self) {
    co_await WaitForSeconds{3.0f};
    if (!self->isDisablePopupCustomNeed) self->HideCustomerNeedPanel();
}

// Opens the panel: it resets everything to the hidden starting state, then slides and fades in.
// The customer and the orders stay hidden until ShowCustomer runs partway through.
void GameplayMenu::ShowCustomerNeedPanel() {
    if (!Host().IsLevelMode()) return;
    UI::CanvasGroup* panel = customerNeedPanel.Get();
    RectTransform* rect = customerNeedRectTranform.Get();
    if (!panel || !rect) return;
    // A countdown left from an earlier opening would close this one too soon.
    autoCloseRoutine_.Stop();
    // A close still playing would hide the panel when it ends.
    Tweens::Kill(panel);
    Tweens::Kill(rect);
    // Picked anew at each opening: a draw up to and including 50 gives the capybara, a higher one
    // the hippo.
    idCustomer = Random::Range(0, 100) <= 50 ? 1 : 0;
    panel->sceneObject()->SetActive(true);
    isDisablePopupCustomNeed = false;
    rect->SetAnchoredPosition({0.0f, 1500.0f});
    Show(capybaraObj, false);
    Show(hippoObj, false);
    Show(hippoHandObj, false);
    Show(fruitTargetCustomerObj, false);
    panel->alpha = 0.0f;
    customerAppearTween.Kill();
    customerAppearTween = Tweens::NewSequence();
    // The slide takes 0.5 seconds and the fade 0.25 alongside it, so ShowCustomer fires when the
    // panel is fully opaque but still settling.
    customerAppearTween.Append(UI::UITweens::AnchorPosY(rect, 0.0f, 0.5f).SetEase(Ease::OutBack))
        .Join(UI::UITweens::Fade(panel, 1.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [this] { ShowCustomer(); })
        .SetTarget(panel);
    // The panel's title is the worn skin's theme's.
    if (UI::Text* title = titleCustomNeedLocalize.Get())
        if (const AThemeData* theme = SkinRules::ThemeOfWornSkin();
            theme && !theme->customNeedLocalize.empty())
            if (auto* localize = title->sceneObject()->GetComponent<UI::Localize>())
                localize->SetTerm(theme->customNeedLocalize);
    PlaySound(eSoundName::OpenCustomNeed);
}

// Closes the panel once: the flag set below turns a second call, from a click or the timer, into a
// no-op until the panel is opened again. When the fade ends, control passes to
// CheckFirstShowInfoEvolution.
void GameplayMenu::HideCustomerNeedPanel() {
    if (isDisablePopupCustomNeed) return;
    UI::CanvasGroup* panel = customerNeedPanel.Get();
    RectTransform* rect = customerNeedRectTranform.Get();
    isDisablePopupCustomNeed = true;
    Show(capybaraObj, false);
    Show(hippoObj, false);
    Show(hippoHandObj, false);
    Show(fruitTargetCustomerObj, false);
    // If the panel is closed within the first 0.25 seconds, the pending callback would otherwise
    // bring the customer back and restart the countdown.
    customerAppearTween.Kill();
    autoCloseRoutine_.Stop();
    PlaySound(eSoundName::CloseCustomNeed);
    if (!panel || !rect) return;
    UI::UITweens::AnchorPosY(rect, 1500.0f, 0.3f).SetEase(Ease::InBack);
    UI::UITweens::Fade(panel, 0.0f, 0.3f).SetEase(Ease::Linear).OnComplete([this] {
        Show(customerNeedPanel, false);
        CheckFirstShowInfoEvolution();
    });
}

// Decides what follows the customer panel. While the first evolution info is still due, it opens
// with its button hidden, and the boosters wait for CloseInfoEvolutionBtnClick; otherwise they
// show right away.
void GameplayMenu::CheckFirstShowInfoEvolution() {
    if (!canShowFirstInfoEvolution) {
        ShowBooster();
        return;
    }
    Show(_infoEvolutionButton, false);
    Show(infoEvolutionObj, true);
}

void GameplayMenu::InfoEvolutionBtnClick() {
    Show(infoEvolutionObj, true);
}

// An ordinary close just hides the info. The first close also flies an icon to the evolution
// button, reveals that button and then shows the boosters.
void GameplayMenu::CloseInfoEvolutionBtnClick() {
    Show(infoEvolutionObj, false);
    if (!canShowFirstInfoEvolution) return;
    // Cleared before the flight starts, so closing again during it cannot launch a second one.
    canShowFirstInfoEvolution = false;
    RectTransform* icon = fakeBtnEvolutionIconTrans.Get();
    UI::Button* target = _infoEvolutionButton.Get();
    // Without an icon or a button there is nothing to fly, so the end state is applied directly.
    if (!icon || !target) {
        Show(_infoEvolutionButton, true);
        ShowBooster();
        return;
    }
    Tweens::Kill(icon);
    Vector2 s = UI::Canvas::ScreenSize();
    icon->SetPosition({s.x * 0.5f, s.y * 0.5f, 0.0f});
    icon->sceneObject()->SetActive(true);
    // Flies from the screen centre to the button's place in one second. The real button replaces
    // the icon only on arrival.
    Tweens::Move(icon, target->transform()->position(), 1.0f)
        .SetEase(Ease::InBack)
        .SetUnscaled()
        .OnComplete([this] {
            Show(fakeBtnEvolutionIconTrans, false);
            Show(_infoEvolutionButton, true);
            ShowBooster();
        });
}

// Maps a booster to its button; Fork is the one held in _itemPlate. The result is null when the
// button is not set, so callers check it.
GameplayMenu::Button* GameplayMenu::BoosterButton(HudBooster booster) const {
    switch (booster) {
        case HudBooster::Knife:
            return _itemKnife.Get();
        case HudBooster::Fork:
            return _itemPlate.Get();
        case HudBooster::Shuffle:
            return _itemShuffer.Get();
        case HudBooster::DestroyType:
            return _itemDestroyType.Get();
    }
    return nullptr;
}

// Shows the boosters unlocked at the current level and starts that level's tutorial if it has not
// been shown. Level 1 and below leave the buttons as they are.
void GameplayMenu::ShowBooster() {
    if (!Host().IsLevelMode()) return;
    int level = Host().CurrentLevel();
    if (level <= 1) return;
    // Which buttons show from each level, and whose tutorial that level starts.
    struct Row {
        bool knife, fork, shuffle, destroy;
        int tutorial;  // HudBooster, or -1
    };
    const Row rows[] = {
        {false, true, false, false, int(HudBooster::Fork)},
        {true, true, false, false, int(HudBooster::Knife)},
        {true, true, false, true, int(HudBooster::DestroyType)},
        {true, true, true, true, int(HudBooster::Shuffle)},
        {true, true, true, true, -1},
    };
    // Level 2 uses row 0, level 4 row 2 (all but shuffle), and level 6 and above share row 4,
    // which has no tutorial. The return above keeps the index from going negative.
    const Row& row = rows[std::min(level, 6) - 2];
    auto show = [this](HudBooster b, bool value) {
        if (Button* button = BoosterButton(b)) button->sceneObject()->SetActive(value);
    };
    show(HudBooster::Knife, row.knife);
    show(HudBooster::Fork, row.fork);
    show(HudBooster::Shuffle, row.shuffle);
    show(HudBooster::DestroyType, row.destroy);
    if (row.tutorial < 0) return;
    auto booster = HudBooster(row.tutorial);
    const GameplayMenuHost& host = Host();
    // With no callback to ask, the tutorial counts as shown and is not started.
    bool shown = host.boosterTutorialShown ? host.boosterTutorialShown(booster) : true;
    if (!shown && host.startBoosterTutorial) host.startBoosterTutorial(booster);
}

// Tells whether the current level's booster tutorial is still to come. The array must match the
// tutorial column in ShowBooster: level 5 reads index 3, Shuffle, in both.
bool GameplayMenu::CheckShowBooter() const {
    int level = Host().CurrentLevel();
    if (level < 2 || level > 5) return false;
    const HudBooster tutorials[] = {HudBooster::Fork, HudBooster::Knife, HudBooster::DestroyType,
                                    HudBooster::Shuffle};
    const GameplayMenuHost& host = Host();
    return host.boosterTutorialShown && !host.boosterTutorialShown(tutorials[level - 2]);
}

// Plays the level-complete look on the HUD. Closing the info also completes its first showing if
// that was still due, including the icon flight and the boosters. Hidden slots are skipped because
// they hold no order.
void GameplayMenu::SetEffectDoneLevelInBarFruit() {
    SetTopButtonsInteractable(false);
    CloseInfoEvolutionBtnClick();
    SetTitleVictory(true);
    for (const auto& ref : listFruitTargetUI)
        if (FruitTargetUI* slot = ref.Get(); slot && slot->sceneObject()->activeSelf())
            slot->SetEffectDone(true);
}

void GameplayMenu::SetTitleVictory(bool isShow) {
    Show(titleVictory, isShow);
    SkeletonGraphic* title = skeletonTitleVictory.Get();
    if (!isShow || !title || !title->valid()) return;
    title->timeScale = 1.0f;
    // Plays the entrance once; the looping idle is queued on the same track and takes over when it
    // ends.
    title->state()->SetAnimation(0, "animation", false);
    title->state()->AddAnimation(0, "idle", true, 0.0f);
}

void GameplayMenu::DisableEffectPlate() {
    if (Button* fork = BoosterButton(HudBooster::Fork))
        if (auto* item = fork->sceneObject()->GetComponent<AItem>()) item->DisableEffectPlate();
}

// Switches every booster except Fork. A button with an AItem is switched through that item, and
// one without it directly.
void GameplayMenu::InteractableBoosterWithPlate(bool interactable) {
    for (HudBooster b : {HudBooster::Knife, HudBooster::DestroyType, HudBooster::Shuffle})
        if (Button* button = BoosterButton(b)) {
            if (auto* item = button->sceneObject()->GetComponent<AItem>()) {
                item->SetInteractable(interactable);
            } else {
                button->interactable = interactable;
            }
        }
}
