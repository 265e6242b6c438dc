/*
 * Lays out the booster offer in code: one static function adds the popup component to a root
 * object and creates its backdrop, panel, texts, icons and two purchase buttons. Each part the
 * popup has to change later is stored in a field on the component as it is made. No click handlers
 * are attached and no real values are filled in here, so the texts start as placeholders.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/boosters/BoosterArt.h"
#include "ui/boosters/ConfirmItemPopup.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/shop/CoinCounter.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;

void ConfirmItemPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<ConfirmItemPopup>();
    popup->uiType = Ombrix::UIManager::eUIType::Popup;

    // The dimmed backdrop is itself a button, kept apart from the corner button so that both can
    // close the popup.
    popup->closeButtonBG = F::DimBackground(screen);
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 1120.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    // Anchored to the panel's top edge with no offset, so the ribbon moves with the panel if its
    // height changes.
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {620.0f, 130.0f}, P::peachDeep,
                                 65.0f, 8.0f, P::woodDark, 10.0f);
    popup->title = F::Label(F::Fill("Text", ribbon->rectTransform(), 14.0f), "KNIFE", 66.0f, P::white,
                            P::woodDark, 7.0f);

    UI::Button* close = F::RoundButton("CloseButton", panel, {1.0f, 1.0f}, {-30.0f, -30.0f}, 110.0f,
                                       P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 54.0f, P::white);
    popup->closeButton = close;
    Ombrix::UIManager::AndroidBackButton::On(close);

    // The booster's icon on a glowing disc, one picture per booster.
    auto* disc = F::Rect("IconDisc", panel, {0.5f, 1.0f}, {0.0f, -330.0f}, {330.0f, 330.0f});
    // The disc and the rays are decoration, so both give up raycasts and take no taps.
    F::Shape(disc, UI::ImageShape::Circle, P::creamShade, 0.0f, 10.0f, P::woodLight)->raycastTarget = false;
    auto* rays = F::Rect("Rays", disc, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
    UI::Image* star = F::Shape(rays, UI::ImageShape::Star, P::gold.WithAlpha(0.35f));
    star->starPoints = 12;
    star->starInnerRatio = 0.72f;
    star->raycastTarget = false;
    auto* icons = F::Rect("Icons", disc, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
    // The order of this list fixes the child order under the holder, which BoardIndex has to
    // match: knife 0, fork 1, shuffle 2, destroy 3.
    for (ItemResourceType type : {ItemResourceType::Knife, ItemResourceType::Fork, ItemResourceType::Shuffle,
                                  ItemResourceType::DestroyFruitBase}) {
        auto* one = F::Rect("Icon", icons, {0.5f, 0.5f}, {}, {260.0f, 260.0f});
        BoosterArt::Icon(one, type, 230.0f);
    }
    popup->iconHolder = icons;

    UI::Text* line = F::Label(F::Rect("Description", panel, {0.5f, 1.0f}, {0.0f, -560.0f}, {780.0f, 120.0f}),
                              "", 46.0f, P::textDark, P::white, 0.0f);
    // Wrapping and best fit work together, letting a long translation shrink from 46 down to 30 to
    // stay in its box.
    line->wrap = true;
    line->bestFit = true;
    line->minSize = 30.0f;
    line->maxSize = 46.0f;
    popup->description = line;
    popup->textOwned = F::Label(F::Rect("Owned", panel, {0.5f, 1.0f}, {0.0f, -650.0f}, {600.0f, 60.0f}), "",
                                38.0f, P::wood, P::white, 0.0f);

    // The two buttons are 360 wide with centres 400 apart, which leaves a gap of 40 between them.
    UI::Button* coin = W::PillButton("BuyWithCoin", panel, {0.5f, 0.0f}, {-200.0f, 200.0f}, {360.0f, 150.0f},
                                     P::leaf, Color::FromHex(0x4E8A34), "", 54.0f);
    BoosterArt::Coin(W::IconOf(coin), 84.0f);
    // The price goes on the icon's parent, beside the coin, because the pill's own label was left
    // empty.
    auto* coinFace = dynamic_cast<UI::RectTransform*>(W::IconOf(coin)->parent());
    popup->textPrice = F::Label(F::Rect("Price", coinFace, {0.5f, 0.5f}, {40.0f, 0.0f}, {220.0f, 110.0f}),
                                "0", 64.0f, P::white, Color::FromHex(0x4E8A34), 6.0f);
    popup->buyWithCoinButton = coin;
    popup->buyWithCoinBtnImage = dynamic_cast<UI::Image*>(coin->targetGraphic.Get());

    UI::Button* ads = W::PillButton("BuyWithAds", panel, {0.5f, 0.0f}, {200.0f, 200.0f}, {360.0f, 150.0f},
                                    P::adBlue, P::adBlueDark, "", 54.0f);
    F::VideoIcon(W::IconOf(ads), 80.0f, P::adBlue);
    popup->textAds = F::Label(F::Rect("Reward", dynamic_cast<UI::RectTransform*>(W::IconOf(ads)->parent()),
                                      {0.5f, 0.5f}, {62.0f, 0.0f}, {200.0f, 110.0f}),
                              "+1", 50.0f, P::white, P::adBlueDark, 6.0f);
    popup->buyWithAdsButton = ads;
    popup->buyWithAdsBtnImage = dynamic_cast<UI::Image*>(ads->targetGraphic.Get());

    // Parented to the screen and not the panel, so the counter stays at the top of the display.
    CoinCounter::Build(screen, {0.5f, 1.0f}, {0.0f, -110.0f});

    // Comes last because it needs the finished screen and the holder around the panel's face.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
}
