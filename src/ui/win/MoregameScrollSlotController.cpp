/*
 * Makes one tappable game icon, a picture inside a rounded frame. Create builds and wires the
 * parts, Init then gives the slot its game, and Start hooks up the button, whose click opens the
 * link of that game and reports it.
 */
#include "ui/win/MoregameScrollSlotController.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/promo/MoregameManager.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

MoregameScrollSlotController* MoregameScrollSlotController::Create(UI::RectTransform* parent,
                                                                   Vector2 position) {
    auto* rect = F::Rect("MoregameSlot", parent, {0.0f, 0.5f}, position, {kSize, kSize});
    // The frame catches no rays itself; the icon inset by 10 keeps its default.
    F::Shape(rect, UI::ImageShape::RoundedRect, P::white, 30.0f, 6.0f, P::wood)->raycastTarget = false;
    auto* icon = F::Shape(F::Fill("Icon", rect, 10.0f), UI::ImageShape::RoundedRect, P::white, 22.0f);
    icon->preserveAspect = true;
    auto* slot = rect->sceneObject()->AddComponent<MoregameScrollSlotController>();
    slot->iconImage = icon;
    slot->slotButton = rect->sceneObject()->AddComponent<UI::Button>();
    return slot;
}

void MoregameScrollSlotController::Init(const MoregameInfor& game) {
    // A copy of its own, so a later click does not depend on the caller's list staying as it is.
    info = game;
    if (MoregameManager* manager = MoregameManager::Instance(); manager && iconImage)
        iconImage->sprite = manager->GetTextureWithMoreGameInfor(info);
    // Reported once per Init, whether or not the slot has been scrolled into view.
    MoregameManager::Track("Moregame_Icon_Impr", info);
}

void MoregameScrollSlotController::Start() {
    if (slotButton) slotButton->onClick.AddListener([this] { SlotButtonClick(); });
}

void MoregameScrollSlotController::SlotButtonClick() {
    UrlOpener::Open(MoregameManager::LinkOf(info));
    MoregameManager::Track("Moregame_Icon_Click", info);
}
