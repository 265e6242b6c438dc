/*
 * Builds the no-network notice and runs its retry. RetryClick starts a probe and raises
 * `retrying`; Update polls until the probe ends, then either closes the notice or lets the player
 * press again.
 */
#include "ui/appservices/InternetPopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/app/Reachability.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;

namespace {
// A globe crossed by the "off" bar.
void NoNetworkPicture(UI::RectTransform* parent) {
    // The globe is a child of the disc, while the bar belongs to the parent and, at 190, is longer
    // than the 180-unit disc is wide.
    auto* disc = F::Rect("Disc", parent, {0.5f, 0.5f}, {}, {180.0f, 180.0f});
    F::Shape(disc, UI::ImageShape::Circle, Color::FromHex(0x3FA9F5), 0.0f, 7.0f, Color::FromHex(0x1E6FB0))
        ->raycastTarget = false;
    W::GlobeIcon(disc, 120.0f, P::white);
    W::SlashIcon(parent, 190.0f, P::peachDeep, P::white);
}
}  // namespace

void InternetPopUp::Build(SceneObject& root) {
    auto* popup = root.AddComponent<InternetPopUp>();
    Card card = BuildCard(root, *popup, "NoNetworkTitle", "NoNetworkText");
    NoNetworkPicture(card.picture);
    popup->retryButton = CardButton(card, "RetryButton", 0.0f, 420.0f, "RETRY", true);
}

void InternetPopUp::Awake() {
    holdsPause = true;
}

void InternetPopUp::OnEnable() {
    // Drops a retry left over from an earlier showing, whose result could otherwise close the
    // notice as soon as it opens.
    retrying = false;
    NoticePopup::OnEnable();
}

void InternetPopUp::Start() {
    if (UI::Button* b = retryButton.Get()) b->onClick.AddListener([this] { RetryClick(); });
}

void InternetPopUp::RetryClick() {
    // Further presses are ignored while a probe runs, so one retry means one probe.
    if (isClosing() || retrying) return;
    retrying = true;
    Reachability::Check();
}

void InternetPopUp::Update() {
    if (!retrying || Reachability::Checking()) return;
    retrying = false;
    if (Reachability::Reachable()) Close();
}
