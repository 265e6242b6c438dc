/*
 * Builds the update notice and runs its two choices. Each time it is enabled it reads from the
 * store config whether the update is forced; that flag decides whether Later is shown and whether
 * pressing Update closes the notice.
 */
#include "ui/appservices/NewVersionUpdatePopup.h"

#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/API.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

namespace {
// A gold star badge carrying an upward arrow.
void NewVersionPicture(UI::RectTransform* parent) {
    auto* star = F::Rect("Badge", parent, {0.5f, 0.5f}, {}, {200.0f, 200.0f});
    UI::Image* badge = F::Shape(star, UI::ImageShape::Star, P::gold, 0.0f, 7.0f, P::goldDark);
    // With a ratio of 0.8 the inner corners of the 200-unit star lie 80 from the centre, so the
    // disc, with a radius of 65, stays inside them.
    badge->starPoints = 12;
    badge->starInnerRatio = 0.8f;
    badge->raycastTarget = false;
    auto* disc = F::Rect("Disc", parent, {0.5f, 0.5f}, {}, {130.0f, 130.0f});
    F::Shape(disc, UI::ImageShape::Circle, P::leaf, 0.0f, 6.0f, Color::FromHex(0x4E8A34))->raycastTarget =
        false;
    SettingWidgets::ChevronIcon(F::Rect("Arrow", disc, {0.5f, 0.5f}, {0.0f, 6.0f}, {80.0f, 80.0f}), 70.0f,
                                P::white, false);
    auto* stem = F::Rect("Stem", disc, {0.5f, 0.5f}, {0.0f, -18.0f}, {20.0f, 52.0f});
    F::Shape(stem, UI::ImageShape::RoundedRect, P::white, 10.0f)->raycastTarget = false;
}
}  // namespace

void NewVersionUpdatePopup::Build(SceneObject& root) {
    auto* popup = root.AddComponent<NewVersionUpdatePopup>();
    Card card = BuildCard(root, *popup, "NewVersionTitle", "NewVersionText");
    NewVersionPicture(card.picture);
    popup->laterBtn = CardButton(card, "LaterButton", -205.0f, 370.0f, "LATER", false);
    popup->updateBtn = CardButton(card, "UpdateButton", 205.0f, 370.0f, "UPDATE", true);
    Ombrix::UIManager::AndroidBackButton::On(popup->laterBtn.Get());
}

void NewVersionUpdatePopup::Awake() {
    holdsPause = true;
}

void NewVersionUpdatePopup::OnEnable() {
    // Reset first, so that without a RemoteTuning instance or a store config the update is
    // optional, whatever an earlier showing had set. Later is switched both ways because the same
    // popup can be enabled again with another config.
    forceUpdate = false;
    if (RemoteTuning::IsInstanceValid())
        if (auto config = RemoteTuning::Instance()->GetStoreConfig()) forceUpdate = config->ForceUpdate;
    if (UI::Button* later = laterBtn.Get()) later->sceneObject()->SetActive(!forceUpdate);
    NoticePopup::OnEnable();
}

void NewVersionUpdatePopup::Start() {
    if (UI::Button* b = updateBtn.Get()) b->onClick.AddListener([this] { UpdateBtnClick(); });
    if (UI::Button* b = laterBtn.Get()) b->onClick.AddListener([this] { LaterBtnClick(); });
}

void NewVersionUpdatePopup::UpdateBtnClick() {
    if (isClosing()) return;
    API::OpenStoreLinkGame();
    // A forced update leaves the notice up after the store opens, so a player who returns without
    // updating still finds it.
    if (!forceUpdate) Close();
}

void NewVersionUpdatePopup::LaterBtnClick() {
    // Hiding the button is not relied on alone: Later also carries the back-button component, and
    // this test refuses to close a forced notice however the click arrives.
    if (forceUpdate) return;
    Close();
}
