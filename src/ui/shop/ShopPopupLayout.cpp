/*
 * Builds the coin shop's widget tree in code and hands the parts that matter to two components.
 * ShopPopup receives the close buttons, the free slot and the animator;
 * ShopItemCoinPackController, added to the card itself, receives the texts, button and image it
 * redraws. Both skip an empty reference silently when they start, so a field left unset here shows
 * up as a dead button or a text that never changes.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/boosters/BoosterArt.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/shop/CoinCounter.h"
#include "ui/shop/ShopPopup.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;

void ShopPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    auto* shop = root.AddComponent<ShopPopup>();
    shop->uiType = Ombrix::UIManager::eUIType::Popup;
    Ombrix::Analytics::ScreenAnalytics::AddScreen(root, Ombrix::Analytics::AnalyticID::ScreenID::shop);

    // Made before the panel, so it lies behind it; Start wires it to Pop, which makes a tap beside
    // the panel close the shop.
    shop->closeBtnBG = F::DimBackground(screen);
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1080.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {560.0f, 130.0f}, P::peachDeep,
                                 65.0f, 8.0f, P::woodDark, 10.0f);
    F::TermLabel(F::Fill("Text", ribbon->rectTransform(), 14.0f), "SHOP", 70.0f, P::white, P::woodDark, 7.0f);
    UI::Button* close = F::RoundButton("CloseButton", panel, {1.0f, 1.0f}, {-30.0f, -30.0f}, 110.0f,
                                       P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 54.0f, P::white);
    shop->closeBtn = close;
    Ombrix::UIManager::AndroidBackButton::On(close);

    // The free coin slot: a card with a heap of coins, the amount and the watch button.
    UI::Image* card = F::Panel("FreeSlot", panel, {0.5f, 1.0f}, {0.0f, -470.0f}, {760.0f, 600.0f},
                               P::creamLight, 48.0f, 6.0f, P::woodLight, 8.0f);
    auto* slot = card->rectTransform();
    auto* heap = F::Rect("Heap", slot, {0.5f, 1.0f}, {0.0f, -190.0f}, {420.0f, 260.0f});
    // Offsets from the heap's centre, stacked three, two, one. Coins are 130 wide but their
    // neighbours stand 110 apart, so they overlap by 20. The order matters, as later coins are
    // drawn over earlier ones: the middle of the bottom row covers both its sides, and the top
    // coin comes last.
    const Vector2 coins[] = {{-110.0f, -50.0f}, {110.0f, -50.0f}, {0.0f, -60.0f},
                             {-55.0f, 30.0f},   {55.0f, 30.0f},   {0.0f, 100.0f}};
    for (Vector2 at : coins)
        BoosterArt::Coin(F::Rect("Coin", heap, {0.5f, 0.5f}, at, {130.0f, 130.0f}), 130.0f);
    auto* amount = F::Rect("Amount", slot, {0.5f, 1.0f}, {0.0f, -380.0f}, {500.0f, 100.0f});
    auto* slotController = card->sceneObject()->AddComponent<ShopItemCoinPackController>();
    shop->freeSlot = slotController;
    // The "100" only fills the label until UpdateUI writes the tuned amount.
    slotController->coinValueTxt = F::Label(amount, "100", 84.0f, P::gold, P::woodDark, 8.0f);
    // The pill's own label stays empty because the caption is a separate text, which the
    // controller rewrites with the views left.
    UI::Button* free = W::PillButton("FreeButton", slot, {0.5f, 0.0f}, {0.0f, 110.0f}, {480.0f, 150.0f},
                                     P::adBlue, P::adBlueDark, "", 54.0f);
    auto* icon = W::IconOf(free);
    F::VideoIcon(icon, 80.0f, P::adBlue);
    // The icon's parent is the pill's face, so the caption sits on the same face, moved 50 to the
    // right to leave room for the icon.
    auto* freeFace = dynamic_cast<UI::RectTransform*>(icon->parent());
    slotController->freeTxt =
        F::Label(F::Rect("Caption", freeFace, {0.5f, 0.5f}, {50.0f, 0.0f}, {340.0f, 110.0f}), "FREE", 54.0f,
                 P::white, P::adBlueDark, 6.0f);
    slotController->freeBtn = free;
    // The cast gives null for a graphic that is not an Image; UpdateUI then leaves out the
    // greying.
    slotController->freeBtnImage = dynamic_cast<UI::Image*>(free->targetGraphic.Get());
    F::TermLabel(F::Rect("Note", panel, {0.5f, 0.0f}, {0.0f, 90.0f}, {760.0f, 70.0f}),
                 "Watch a video for free coins", 40.0f, P::wood, P::white, 0.0f);

    // Hangs on the screen and not on the panel. It is told not to open the shop, since it already
    // stands in it.
    CoinCounter::Build(screen, {0.5f, 1.0f}, {0.0f, -110.0f}, false);

    shop->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
}
