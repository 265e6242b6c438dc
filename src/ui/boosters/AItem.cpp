/*
 * Dresses a HUD button as a booster and handles its taps. Attach builds the decorations hidden or
 * at rest, and Draw picks one of three looks from the unlimited clocks and the owned count, again
 * whenever the item or time events call for it. A tap asks BoardBoosters whether a booster may be
 * used, then BoosterWallet to spend one, and then either starts the effect or opens the offer
 * popup. The lesson's glow and hand are switched on from outside and end with the first accepted
 * tap or when the button is disabled.
 */
#include "ui/boosters/AItem.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/boosters/BoosterWallet.h"
#include "services/resources/TimeResourceManager.h"
#include "ui/boosters/BoosterArt.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;
using F = UIFactory;
using P = UIPalette;

namespace {
const Color kBadgeGreen = Color::FromHex(0x4CAF50);
const Color kBadgeGreenDark = Color::FromHex(0x2E7D32);

// Does nothing when the object is gone, so callers needn't check their refs.
void Show(const Ref<SceneObject>& o, bool value) {
    if (SceneObject* s = o.Get()) s->SetActive(value);
}

// Types other than knife, fork and shuffle are recorded under the destroy-base lesson.
void MarkLessonSeen(ItemResourceType type) {
    GameData* data = GameData::TryInstance();
    if (!data) return;
    switch (type) {
        case ItemResourceType::Knife:
            data->SetIsShowTutorialItemKnife(true);
            break;
        case ItemResourceType::Fork:
            data->SetIsShowTutorialItemFork(true);
            break;
        case ItemResourceType::Shuffle:
            data->SetIsShowTutorialItemShuffle(true);
            break;
        default:
            data->SetIsShowTutorialItemDestroyBase(true);
            break;
    }
}
}  // namespace

// Adds the component to the button's own object and hangs the decorations on it as children. None
// of the decorative images that cover the face takes touches, so taps still reach the button.
AItem* AItem::Attach(UI::Button& button, ItemResourceType type) {
    auto* root = dynamic_cast<UI::RectTransform*>(button.transform());
    auto* item = button.sceneObject()->AddComponent<AItem>();
    item->typeItem = type;
    item->btnItem = Ref<UI::Button>(&button);

    // The highlight of the fork while the plate waits: a gold ring behind the face.
    auto* ring = F::Rect("EffectUserPlate", root, {0.5f, 0.5f}, {}, {186.0f, 186.0f});
    UI::Image* halo = F::Shape(ring, UI::ImageShape::Circle, P::gold.WithAlpha(0.35f), 0.0f, 10.0f, P::gold);
    halo->raycastTarget = false;
    ring->SetSiblingIndex(0);
    item->effectUserPlate = Ref<SceneObject>(ring->sceneObject());
    ring->sceneObject()->SetActive(false);

    // The lesson's glow and its pointing hand.
    auto* glow = F::Rect("Tutorial", root, {0.5f, 0.5f}, {}, {230.0f, 230.0f});
    F::Shape(glow, UI::ImageShape::Circle, Color::White().WithAlpha(0.45f), 0.0f, 12.0f, P::gold)
        ->raycastTarget = false;
    // Moved to the back after the ring, so the wider glow (230 against 186) lies behind it.
    glow->SetSiblingIndex(0);
    item->tutorial = Ref<SceneObject>(glow->sceneObject());
    glow->sceneObject()->SetActive(false);

    // The cover while the button rests: a dark sweep.
    auto* cover = F::Rect("Cover", root, {0.5f, 0.5f}, {}, {150.0f, 150.0f});
    UI::Image* sweep = F::Shape(cover, UI::ImageShape::Circle, Color::FromHex(0x1E120A, 0.55f));
    // The cover only looks like a block; it is the button's interactable flag that stops taps
    // while it rests.
    sweep->raycastTarget = false;
    sweep->type = UI::ImageType::Filled;
    sweep->fillMethod = FillMethod::Radial360;
    sweep->fillOrigin = 2;
    sweep->fillAmount = 0.0f;
    item->imgsInteractableFalse = Ref<UI::Image>(sweep);
    cover->sceneObject()->SetActive(false);

    // The count (green badge) and "+" (peach badge) at the top right.
    auto* enable = F::Rect("BGEnable", root, {0.5f, 0.5f}, {52.0f, 52.0f}, {70.0f, 70.0f});
    F::Shape(enable, UI::ImageShape::Circle, kBadgeGreen, 0.0f, 5.0f, Color::White())->raycastTarget = false;
    item->imgBGEnable = Ref<SceneObject>(enable->sceneObject());
    item->txtCountEnable =
        Ref<UI::Text>(F::Label(F::Fill("Count", enable, 6.0f), "0", 40.0f, P::white, kBadgeGreenDark, 4.0f));
    // Sits on the same spot as the green badge; ShowState keeps just one of the two visible.
    auto* disable = F::Rect("BGDisable", root, {0.5f, 0.5f}, {52.0f, 52.0f}, {70.0f, 70.0f});
    F::Shape(disable, UI::ImageShape::Circle, P::peachDeep, 0.0f, 5.0f, Color::White())->raycastTarget =
        false;
    item->imgBGDisable = Ref<SceneObject>(disable->sceneObject());
    item->txtCountDisable =
        Ref<UI::Text>(F::Label(F::Fill("Plus", disable, 4.0f), "+", 52.0f, P::white, P::woodDark, 4.0f));

    // Unlimited: the infinity mark on the badge and the time left under the button.
    auto* infinity = F::Rect("Infinity", enable, {0.5f, 0.5f}, {}, {70.0f, 70.0f});
    BoosterArt::InfinityMark(infinity, 46.0f, P::white, kBadgeGreenDark);
    item->objInfinity = Ref<SceneObject>(infinity->sceneObject());
    auto* time = F::Panel("InfinityTime", root, {0.5f, 0.5f}, {0.0f, -88.0f}, {150.0f, 48.0f}, P::woodDark,
                          24.0f, 3.0f, P::gold, 0.0f);
    time->raycastTarget = false;
    item->txtInfinityTime = Ref<UI::Text>(
        F::Label(F::Fill("Text", time->rectTransform(), 4.0f), "", 30.0f, P::gold, P::woodDark, 0.0f));
    // The holder is kept rather than the face, so switching it hides the whole panel.
    item->objInfinityTime = Ref<SceneObject>(F::HolderOf(time));

    auto* hand = F::Rect("HandTutorial", root, {0.5f, 0.5f}, {40.0f, 120.0f}, {120.0f, 140.0f});
    BoosterArt::PointingHand(hand, 120.0f);
    item->handTutorial = Ref<SceneObject>(hand->sceneObject());
    // Read back as a local position because RestHand restores it in that space.
    item->handRestY_ = hand->localPosition().y;
    hand->sceneObject()->SetActive(false);

    // Brings the badges into one consistent look until Draw reads the real amount.
    item->ShowState(TypeShowItem::Enable);
    return item;
}

void AItem::Start() {
    if (UI::Button* b = btnItem.Get()) b->onClick.AddListener([this] { ItemClick(); });
}

// The listening flag keeps the handlers from being registered twice. The button then pops in from
// zero scale in unscaled time, so this also plays while the game is paused. The last call clears a
// shuffle rest that was cut short when the button was disabled.
void AItem::OnEnable() {
    if (!listening_) {
        EventDispatcherExtension::RegisterListener(this, EventID::UpdateItem, &AItem::UpdateItem);
        EventDispatcherExtension::RegisterListener(this, EventID::UpdateTimeResourceUI,
                                                   &AItem::UpdateTimeResourceUI);
        listening_ = true;
    }
    Draw();
    transform()->SetLocalScale(Vector3::Zero());
    Tweens::Scale(transform(), 1.0f, 0.3f).SetUnscaled();
    SetInteractable(true);
}

void AItem::OnDisable() {
    // Runs before the listening check so that the endless bob is stopped in either case.
    EndTutorial();
    if (!listening_) return;
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateItem, &AItem::UpdateItem);
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateTimeResourceUI,
                                             &AItem::UpdateTimeResourceUI);
    listening_ = false;
    // Disabling in the middle of the pop-in would otherwise leave the button at a partial scale.
    Tweens::Kill(transform());
    transform()->SetLocalScale(Vector3::One());
}

// Unlimited shares the green badge with the count but swaps the number for the infinity mark and
// adds the time panel. The count and the "+" are switched separately from their badges.
void AItem::ShowState(TypeShowItem state) {
    shown = state;
    Show(imgBGEnable, state != TypeShowItem::Disable);
    Show(imgBGDisable, state == TypeShowItem::Disable);
    if (UI::Text* t = txtCountEnable.Get()) t->sceneObject()->SetActive(state == TypeShowItem::Enable);
    if (UI::Text* t = txtCountDisable.Get()) t->sceneObject()->SetActive(state == TypeShowItem::Disable);
    Show(objInfinity, state == TypeShowItem::Infinity);
    Show(objInfinityTime, state == TypeShowItem::Infinity);
}

// Unlimited use is checked first, so it wins even over a count of 0. Otherwise a count of 3 shows
// the green badge with "3", and 0 or missing game data shows the "+".
void AItem::Draw() {
    TimeResourceManager* clocks = TimeResourceManager::TryInstance();
    if (clocks && clocks->IsResourceUnlimited(typeItem)) {
        ShowState(TypeShowItem::Infinity);
        if (UI::Text* t = txtInfinityTime.Get()) t->text = clocks->StringTimeResource(typeItem);
        return;
    }
    GameData* data = GameData::TryInstance();
    const int32_t count = data ? data->GetAmountOfItem(typeItem) : 0;
    if (count > 0) {
        ShowState(TypeShowItem::Enable);
        if (UI::Text* t = txtCountEnable.Get()) t->text = std::to_string(count);
    } else {
        ShowState(TypeShowItem::Disable);
    }
}

// The payload isn't looked at, so a change to another booster redraws this one too.
void AItem::UpdateItem(Component*, const Ombrix::EventPayload*) {
    Draw();
}

void AItem::UpdateTimeResourceUI(Component*, const Ombrix::EventPayload* payload) {
    const int32_t* kind = Ombrix::PayloadInt(payload, 0);
    // An event without a kind is meant for every booster; one with another booster's kind is
    // skipped.
    if (kind && *kind != int32_t(typeItem)) return;
    TimeResourceManager* clocks = TimeResourceManager::TryInstance();
    if (UI::Text* t = txtInfinityTime.Get()) t->text = clocks ? clocks->StringTimeResource(typeItem) : "";
    // The period may have just begun or ended.
    const bool unlimited = clocks && clocks->IsResourceUnlimited(typeItem);
    // A plain tick only changes the time text. A full redraw happens when the look and the clock
    // disagree, for example when the period has run out but the infinity mark is still shown.
    if (unlimited != (shown == TypeShowItem::Infinity)) Draw();
}

// Kills a running sweep first, since it would go on writing the fill. The cover is put back to
// full each time, so the next sweep starts from 1.
void AItem::SetInteractable(bool interactable) {
    if (UI::Button* b = btnItem.Get()) b->interactable = interactable;
    if (UI::Image* cover = imgsInteractableFalse.Get()) {
        Tweens::Kill(cover);
        cover->sceneObject()->SetActive(!interactable);
        cover->fillAmount = 1.0f;
    }
}

// Puts out the ring that a fork tap lit.
void AItem::DisableEffectPlate() {
    Show(effectUserPlate, false);
}

// The hand is first put at rest, so calling this again restarts the bob from the same height
// instead of drifting. It moves 24 up and back, half a second each way, without end and in
// unscaled time.
void AItem::SetActiveTutorial() {
    Show(handTutorial, true);
    Show(tutorial, true);
    if (Transform* t = RestHand()) {
        Tweens::LocalMoveY(t, handRestY_ + 24.0f, 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUnscaled();
    }
}

// Only y is restored, as the bob moves nothing else. Returns null when the hand no longer exists.
Transform* AItem::RestHand() {
    SceneObject* hand = handTutorial.Get();
    if (!hand) return nullptr;
    Transform* t = hand->transform();
    Tweens::Kill(t);
    Vector3 rest = t->localPosition();
    rest.y = handRestY_;
    t->SetLocalPosition(rest);
    return t;
}

void AItem::EndTutorial() {
    RestHand();
    Show(handTutorial, false);
    Show(tutorial, false);
}

// The popup reads the booster type from the first argument, so the order of the two matters. The
// host's pause hook is optional, and PauseGame is posted with or without it.
void AItem::OpenOffer() {
    const GameplayMenuHost& host = GameplayMenu::Host();
    if (host.pauseForPopup) host.pauseForPopup();
    const Vector3 at = transform()->position();
    if (CanvasManager* screens = CanvasManager::TryInstance())
        screens->Push(eUIName::ConfirmItemPopup, Ombrix::UIManager::MakeUIArgs(typeItem, at));
    EventDispatcherExtension::PostEvent(this, EventID::PauseGame);
}

void AItem::ItemKnifeClick() {
    LevelController* board = LevelController::TryInstance();
    BoardBoosters* boosters = BoardBoosters::TryInstance();
    // Checked before the wallet is asked, so tapping again while a knife is in use doesn't spend
    // another.
    if (!board || !boosters || board->boosters.isUseItemKnife) return;
    if (BoosterWallet::Spend(ItemResourceType::Knife) == BoosterWallet::Tap::Offer) {
        OpenOffer();
        return;
    }
    boosters->UseKnife();
}

// Nothing is spent or recorded unless the board accepts a booster now. The lesson counts as seen
// from here on, even when the tap ends in the offer because none is left.
void AItem::ItemClick() {
    BoardBoosters* boosters = BoardBoosters::TryInstance();
    if (!boosters || !boosters->CheckCanUseItem()) return;
    MarkLessonSeen(typeItem);
    switch (typeItem) {
        case ItemResourceType::Knife:
            ItemKnifeClick();
            break;
        case ItemResourceType::Fork:
            if (BoosterWallet::Spend(typeItem) == BoosterWallet::Tap::Offer) {
                OpenOffer();
                break;
            }
            Show(effectUserPlate, true);
            // Passes the button's world position along with the request.
            boosters->ItemPlateClick(transform()->position());
            break;
        case ItemResourceType::Shuffle:
            if (BoosterWallet::Spend(typeItem) == BoosterWallet::Tap::Offer) {
                OpenOffer();
                break;
            }
            boosters->ItemShufferClick();
            // Must come before the sweep: it shows the cover at full and kills any tween on it, so
            // the other order would stop the new sweep at once.
            SetInteractable(false);
            if (UI::Image* cover = imgsInteractableFalse.Get()) {
                AItem* self = this;
                // The fill falls evenly from 1 to 0 over the cooldown, so half of the cover is
                // left after 0.75 seconds. The button takes taps again when the sweep completes.
                Tweens::To(
                    cover, [cover] { return cover->fillAmount; }, [cover](float v) { cover->fillAmount = v; },
                    0.0f, kShuffleCooldown)
                    .SetEase(Ease::Linear)
                    .OnComplete([self] { self->SetInteractable(true); });
            }
            break;
        default:
            if (BoosterWallet::Spend(typeItem) == BoosterWallet::Tap::Offer) {
                OpenOffer();
                break;
            }
            boosters->ItemDestroyTypeClick();
            break;
    }
    // The visible glow is the sign that the lesson is running. Knife and fork need a further step
    // on the board, so the guide hand is shown there next; the other boosters are finished with
    // the tap. This is also reached when the tap opened the offer.
    if (SceneObject* lesson = tutorial.Get(); lesson && lesson->activeSelf()) {
        EndTutorial();
        if (typeItem == ItemResourceType::Knife || typeItem == ItemResourceType::Fork)
            boosters->ShowTutorailHand(true);
    }
}
