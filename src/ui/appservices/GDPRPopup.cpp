/*
 * Builds the consent form and passes the player's choice to the callback in `answer`. Both buttons
 * lead to Answer, which delivers the choice at most once per callback set and then closes the
 * form.
 */
#include "ui/appservices/GDPRPopup.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

namespace {
// A green shield with a white tick.
void ShieldPicture(UI::RectTransform* parent) {
    // The shield is a rounded box spanning y -47 to 83, with a square turned by 45 degrees below
    // it as the point. The order of creation matters: the seam covers the rims where the two meet,
    // and the tick comes after it. The seam's width of 136 is the box's 150 less a 7-unit rim on
    // each side.
    auto* top = F::Rect("Shield", parent, {0.5f, 0.5f}, {0.0f, 18.0f}, {150.0f, 130.0f});
    F::Shape(top, UI::ImageShape::RoundedRect, P::leaf, 34.0f, 7.0f, Color::FromHex(0x4E8A34))
        ->raycastTarget = false;
    auto* tip = F::Rect("Tip", parent, {0.5f, 0.5f}, {0.0f, -40.0f}, {104.0f, 104.0f});
    tip->SetLocalRotation(45.0f);
    F::Shape(tip, UI::ImageShape::RoundedRect, P::leaf, 18.0f, 7.0f, Color::FromHex(0x4E8A34))
        ->raycastTarget = false;
    // The tip's rim would cross the shield: a face over the seam.
    auto* seam = F::Rect("Seam", parent, {0.5f, 0.5f}, {0.0f, -4.0f}, {136.0f, 60.0f});
    F::Shape(seam, UI::ImageShape::Rect, P::leaf)->raycastTarget = false;
    SettingWidgets::CheckIcon(F::Rect("Tick", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}), 96.0f,
                              P::white);
}
}  // namespace

void GDPRPopup::Build(SceneObject& root) {
    auto* popup = root.AddComponent<GDPRPopup>();
    Card card = BuildCard(root, *popup, "PrivacyTitle", "PrivacyText", 980.0f);
    ShieldPicture(card.picture);
    popup->declineBtn = CardButton(card, "DeclineButton", -205.0f, 370.0f, "DECLINE", false);
    popup->acceptBtn = CardButton(card, "AcceptButton", 205.0f, 370.0f, "ACCEPT", true);
}

void GDPRPopup::Start() {
    if (UI::Button* b = acceptBtn.Get()) b->onClick.AddListener([this] { Answer(true); });
    if (UI::Button* b = declineBtn.Get()) b->onClick.AddListener([this] { Answer(false); });
}

// A press during closing is ignored. Emptying `answer` before the call means that a callback which
// leads back here cannot be called twice; with no callback set, the form just closes.
void GDPRPopup::Answer(bool accepted) {
    if (isClosing()) return;
    // The answer goes once, before the form starts to close.
    if (auto callback = std::exchange(answer, nullptr)) callback(accepted);
    Close();
}
