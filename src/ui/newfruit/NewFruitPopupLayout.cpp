// The layout of the new fruit popup, in reference units (1080 x 1920).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/home/HomeMenuArt.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/newfruit/NewFruitPopup.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::ScreenAnalytics;

namespace {
// Decorative sunburst behind a fruit. At size 520 the tips reach 260 units from the centre and the
// notches 143 (260 x 0.55); raycastTarget is off so that it takes no taps.
UI::Image* Rays(RectTransform* parent, Vector2 at, float size) {
    auto* image = F::Shape(F::Rect("Rays", parent, {0.5f, 0.5f}, at, {size, size}), ImageShape::Star,
                           P::gold.WithAlpha(0.35f));
    image->starPoints = 12;
    image->starInnerRatio = 0.55f;
    image->raycastTarget = false;
    return image;
}
}  // namespace

// Creates the object tree and stores in the popup the references that its other methods work with.
// Order matters: the dim background comes first, then the panel, then the flying icon, since later
// siblings are drawn over earlier ones.
void NewFruitPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<NewFruitPopup>();
    // The back key stops here until the continue button is in.
    Ombrix::UIManager::AndroidBackButton::Sink(root);
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, AnalyticID::ScreenID::newFruit);
    popup->closeBGBtn = F::DimBackground(screen);

    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 1040.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    // The holder, not the face, is what Init hides and ShowContent shows, so everything parented
    // to the panel goes with it.
    popup->mainPopup = F::HolderOf(face);
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {}, {660.0f, 130.0f}, P::peachDeep, 65.0f,
                                 8.0f, P::woodDark, 10.0f);
    // Init writes over this text, nextFruitText and reachedText, so a change of wording has to be
    // made there as well.
    popup->titleText =
        F::Label(F::Fill("Text", ribbon->rectTransform()), "NEW FRUIT!", 66.0f, P::white, P::woodDark, 7.0f);

    // An ordinary kind: it, an arrow, and the kind to aim for next.
    auto* normal = F::Rect("Normal", panel, {0.5f, 0.5f}, {0.0f, 60.0f}, {820.0f, 560.0f});
    Rays(normal, {0.0f, 80.0f}, 520.0f);
    auto* center = F::Rect("Center", normal, {0.5f, 0.5f}, {0.0f, 80.0f}, {300.0f, 300.0f});
    // The rect that holds the displayed fruit is also the flight's landing point. Both icons are
    // made 300 units large, so the flying one can give way to the still one without a jump in
    // size.
    popup->centerPositionObj = center;
    popup->currentFruitskeletonGraphic = FruitIcon::Make(center, "Fruit", 300.0f);
    popup->nextFruitText =
        F::Label(F::Rect("NextLabel", normal, {0.5f, 0.0f}, {-120.0f, 70.0f}, {360.0f, 70.0f}),
                 "NEXT FRUIT:", 44.0f, P::textDark, P::white, 0.0f);
    // The label spans x from -300 to 60 and the disc from 85 to 235, which leaves 25 units between
    // them; widening either means moving the other.
    auto* nextDisc = F::Rect("NextFruit", normal, {0.5f, 0.0f}, {160.0f, 80.0f}, {150.0f, 150.0f});
    F::Shape(nextDisc, ImageShape::Circle, P::creamLight, 0.0f, 5.0f, P::creamShade)->raycastTarget = false;
    popup->nextFruitskeletonGraphic = FruitIcon::Make(nextDisc, "Fruit", 130.0f);
    popup->normalFruitObj = normal->sceneObject();

    // The watermelon: a bigger stage, and how many players got this far.
    auto* end = F::Rect("End", panel, {0.5f, 0.5f}, {0.0f, 60.0f}, {820.0f, 560.0f});
    Rays(end, {0.0f, 60.0f}, 600.0f);
    auto* melon = F::Rect("Center", end, {0.5f, 0.5f}, {0.0f, 60.0f}, {380.0f, 380.0f});
    popup->centerPositionWaterMelon = melon;
    popup->reachedText = F::Label(F::Rect("Reached", end, {0.5f, 0.0f}, {0.0f, 40.0f}, {780.0f, 70.0f}),
                                  "YOU REACHED THE WATERMELON!", 40.0f, P::textDark, P::white, 0.0f);
    popup->valueBetterTxt = F::Label(F::Rect("Better", end, {0.5f, 1.0f}, {260.0f, -30.0f}, {200.0f, 100.0f}),
                                     "95%", 72.0f, P::peachDeep, P::woodDark, 6.0f);
    popup->endFruitObj = end->sceneObject();
    // Normal and End occupy the same area of the panel, so only one of them may be active at a
    // time; ShowContent picks it by kind.
    end->sceneObject()->SetActive(false);

    // The rewarded drop of the reached kind, then the continue button.
    auto* reward = F::Rect("RewardAd", panel, {0.5f, 0.0f}, {0.0f, 215.0f}, {560.0f, 150.0f});
    popup->addNewFruitBtn =
        HomeMenuArt::PillButton("AddNewFruit", reward, {0.5f, 0.5f}, {}, {540.0f, 140.0f},
                                Color::FromHex(0xFFB84D), Color::FromHex(0xC07A20), "DROP ONE NOW", 50.0f);
    // The wrapping rect is stored besides the button, so OnEnable can drop the whole offer and
    // leave the continue button where it is.
    popup->rewardAdObj = reward->sceneObject();
    popup->tapToContinueBtn =
        HomeMenuArt::PillButton("Continue", panel, {0.5f, 0.0f}, {0.0f, 80.0f}, {480.0f, 100.0f},
                                Color::FromHex(0x79C75A), Color::FromHex(0x3E8A36), "TAP TO CONTINUE", 44.0f);
    ScreenAnalytics::AddButton(*popup->tapToContinueBtn->sceneObject(), AnalyticID::ScreenID::newFruit,
                               AnalyticID::ButtonID::continue_new_fruit);
    Ombrix::UIManager::AndroidBackButton::On(popup->tapToContinueBtn.Get());

    // The icon that flies in from the board, over everything.
    auto* flyer = F::Rect("FlyingFruit", screen, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
    // The icon hangs from the screen, not the panel, because Init hides the panel for the whole
    // flight and a child of it would vanish too.
    popup->iconSkeleton = FruitIcon::Make(flyer, "Fruit", 300.0f);
    popup->iconCurrentFruitObj = flyer;
    flyer->sceneObject()->SetActive(false);

    // The animator gets the same holder that mainPopup toggles; OnEnable opens it through this
    // reference.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<RectTransform*>(F::HolderOf(face)->transform()));
}
