/*
 * Builds the rating popup's widget tree under a given root: a drawn apple face, two lines of text,
 * five star slots and two buttons. Build stores the slots, the buttons and the rate button's image
 * in the RatePopup component, which handles them at run time. The slots have to be pushed from
 * left to right, because RatePopup takes a slot's index for its rating. Positions count from each
 * widget's anchor, with y growing upwards.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/settings/RatePopup.h"
#include "ui/settings/StarSlotRateController.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::PopupAnimatorController;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;

namespace {
// A round apple with a leaf and a smile: the game's face on the prompt.
void AppleFace(UI::RectTransform* parent, float s) {
    // Offsets, sizes and outlines are fractions multiplied by s here, so the apple scales as one.
    // The corner radius is half the shorter side, which gives a RoundedRect fully round ends: at s
    // = 240 the stem is 16.8 wide with a radius of 8.4.
    auto shape = [&](const char* name, Vector2 at, Vector2 size, UI::ImageShape kind, Color color,
                     float rotation = 0.0f, float outline = 0.0f, Color rim = Color::Clear()) {
        auto* rt = F::Rect(name, parent, {0.5f, 0.5f}, at * s, size * s);
        if (rotation != 0.0f) rt->SetLocalRotation(rotation);
        UI::Image* image = F::Shape(rt, kind, color, std::min(size.x, size.y) * s * 0.5f, outline * s, rim);
        image->raycastTarget = false;
        return image;
    };
    Color red = Color::FromHex(0xEE3C48), redDark = Color::FromHex(0xA8242E);
    shape("Stem", {0.02f, 0.42f}, {0.07f, 0.22f}, UI::ImageShape::RoundedRect, P::woodDark, -12.0f);
    shape("Leaf", {0.16f, 0.47f}, {0.26f, 0.13f}, UI::ImageShape::Circle, P::leaf, 28.0f, 0.02f,
          Color::FromHex(0x4E8A34));
    shape("Body", {0.0f, 0.0f}, {0.9f, 0.82f}, UI::ImageShape::Circle, red, 0.0f, 0.035f, redDark);
    shape("Shine", {-0.22f, 0.18f}, {0.18f, 0.1f}, UI::ImageShape::Circle, Color::White().WithAlpha(0.55f),
          35.0f);
    for (float x : {-0.14f, 0.14f})
        shape("Eye", {x, 0.02f}, {0.08f, 0.11f}, UI::ImageShape::Circle, P::woodDark);
    shape("Cheek", {-0.27f, -0.08f}, {0.12f, 0.07f}, UI::ImageShape::Circle, Color::FromHex(0xFF8A8A));
    shape("Cheek", {0.27f, -0.08f}, {0.12f, 0.07f}, UI::ImageShape::Circle, Color::FromHex(0xFF8A8A));
    // The smile: the lower half of a ring.
    UI::Image* smile = shape("Smile", {0.0f, -0.1f}, {0.22f, 0.22f}, UI::ImageShape::Circle, Color::Clear());
    // The shape's own colour is clear, so this outline is what shows; at s = 240 it is 8.4 wide.
    smile->outlineWidth = 0.035f * s;
    smile->outlineColor = P::woodDark;
    // A filled image draws only part of its height: half of it, counted from origin 0, cuts the
    // ring at its middle, while a fillAmount of 1 would leave a full circle.
    smile->type = UI::ImageType::Filled;
    smile->fillMethod = FillMethod::Vertical;
    smile->fillOrigin = 0;
    smile->fillAmount = 0.5f;
}
}  // namespace

void RatePopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<RatePopup>();
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, ScreenID::rate);

    // The dim layer gets no button, so a press outside the panel does not close the prompt; the
    // player leaves through LATER or RATE.
    F::Shape(F::Fill("Dim", screen), UI::ImageShape::Rect, P::dim);
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 30.0f}, {900.0f, 1060.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, 130.0f}, P::peachDeep,
                                 65.0f, 8.0f, P::woodDark, 10.0f);
    W::Caption(F::Fill("Text", ribbon->rectTransform(), 14.0f), "RATE US", 62.0f, P::white, P::woodDark,
               7.0f);

    // The box size and the scale passed to AppleFace are the same 240, so the fractions there are
    // fractions of this square.
    AppleFace(F::Rect("Apple", panel, {0.5f, 1.0f}, {0.0f, -250.0f}, {240.0f, 240.0f}), 240.0f);
    W::Caption(F::Rect("Question", panel, {0.5f, 1.0f}, {0.0f, -430.0f}, {780.0f, 80.0f}),
               "ENJOYING THE GAME?", 56.0f, P::peachDeep, P::white, 0.0f);
    UI::Text* hint = W::Caption(F::Rect("Hint", panel, {0.5f, 1.0f}, {0.0f, -510.0f}, {760.0f, 70.0f}),
                                "Tap the stars to rate us.", 42.0f, P::textDark, P::white, 0.0f);
    // Fits the text to its box, which matters when a translation runs longer than the English.
    hint->bestFit = true;

    auto* stars = F::Rect("Stars", panel, {0.5f, 1.0f}, {0.0f, -660.0f}, {800.0f, 170.0f});
    F::Shape(stars, UI::ImageShape::RoundedRect, Color::Lerp(P::cream, P::creamShade, 0.5f), 60.0f)
        ->raycastTarget = false;
    // The x positions are 150 apart around the centre: -300, -150, 0, 150 and 300. Slot i stands
    // for a rating of i + 1 stars.
    for (int i = 0; i < 5; ++i)
        popup->listStarSlotRateControl.push_back(
            StarSlotRateController::Build(stars, -300.0f + 150.0f * float(i), 136.0f));

    UI::Button* later = W::PillButton("LaterButton", panel, {0.5f, 0.0f}, {-200.0f, 130.0f}, {360.0f, 130.0f},
                                      P::creamShade, P::woodLight, "LATER", 52.0f, false);
    popup->laterBtn = later;
    // The Android back button is tied to LATER, so leaving that way does not mark the game as
    // rated.
    Ombrix::UIManager::AndroidBackButton::On(later);
    UI::Button* rate = W::PillButton("RateButton", panel, {0.5f, 0.0f}, {200.0f, 130.0f}, {360.0f, 130.0f},
                                     P::leaf, Color::FromHex(0x4E8A34), "RATE", 52.0f);
    UIFactory::StarIcon(W::IconOf(rate), {}, 84.0f, P::gold, P::goldDark);
    popup->rateBtn = rate;
    // RefreshRateButton greys this image. If the target graphic is not an Image the cast gives
    // null, and then only the button's interactable state changes.
    popup->rateBtnImage = dynamic_cast<UI::Image*>(rate->targetGraphic.Get());
    ScreenAnalytics::AddButton(*later->sceneObject(), ScreenID::rate, ButtonID::no_thanks);
    ScreenAnalytics::AddButton(*rate->sceneObject(), ScreenID::rate, ButtonID::rate);

    // RatePopup opens this animator itself in OnEnable, and skips that step when the reference is
    // empty.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
}
