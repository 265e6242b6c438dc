/*
 * Lays out a plain popup and takes it from showing to hiding. BuildLayout stores the animator and
 * the close button that the other methods rely on; Start ties the button to Pop, and OnEnable
 * plays the opening. Pop starts the closing clip, whose end event calls Closed, and Closed does
 * the actual hiding before it resumes the game.
 */
#include "ui/stack/PlaceholderPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::PopupAnimatorController;
using F = UIFactory;
using P = UIPalette;

void PlaceholderPopup::BuildLayout(SceneObject& root, PlaceholderPopup& popup, const std::string& titleText,
                                   const std::string& bodyText) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    popup.uiType = Ombrix::UIManager::eUIType::Popup;

    // The dim background takes every touch that misses the panel.
    F::Shape(F::Fill("Dim", screen), UI::ImageShape::Rect, P::dim);

    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {860.0f, 780.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    auto* inner = F::Fill("Inner", panel, 34.0f);
    // The right margin stays at 34 while the top one becomes 110, which leaves room for the title
    // ribbon at the panel's top edge.
    inner->SetOffsetMax({-34.0f, -110.0f});
    F::Shape(inner, UI::ImageShape::RoundedRect, Color::Lerp(P::cream, P::creamShade, 0.6f), 40.0f)
        ->raycastTarget = false;
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, 130.0f}, P::peachDeep,
                                 65.0f, 8.0f, P::woodDark, 10.0f);
    popup.title =
        F::Label(F::Fill("Text", ribbon->rectTransform()), titleText, 62.0f, P::white, P::woodDark, 7.0f);
    auto* body = F::Fill("Body", inner, 60.0f);
    UI::Text* label = F::Label(body, bodyText, 46.0f, P::textDark, P::white, 0.0f);
    label->wrap = true;

    UI::Button* close =
        F::RoundButton("Close", panel, {1.0f, 1.0f}, {-24.0f, -24.0f}, 120.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 58.0f, P::white);
    popup.closeButton = close;
    Ombrix::UIManager::AndroidBackButton::On(close);

    popup.animator =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
}

void PlaceholderPopup::Start() {
    if (UI::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Pop(); });
}

// A copy can be shown again, so closing_ is cleared here. If the popup was hidden in mid-close,
// Closed did not run, and Pop would go on returning early.
void PlaceholderPopup::OnEnable() {
    closing_ = false;
    if (PopupAnimatorController* a = animator.Get()) a->OpenAnimator();
}

void PlaceholderPopup::Pop() {
    // Further presses during the closing clip are ignored, so they do not restart it.
    if (closing_) return;
    PopupAnimatorController* a = animator.Get();
    // Without an animator, or on an inactive popup, no clip would run to call Closed, so it is
    // called directly.
    if (!a || !isActiveAndEnabled()) {
        Closed();
        return;
    }
    closing_ = true;
    a->SetEventEndAnimClosePopup([this] { Closed(); });
    a->CloseAnimator();
}

void PlaceholderPopup::Closed() {
    closing_ = false;
    // The flag is taken and cleared before hiding, so a copy kept for reuse does not carry it into
    // its next showing.
    bool resume = resumeOnClose;
    resumeOnClose = false;
    BaseUI::Pop();
    if (!resume) return;
    // The board's resume posts ContinueGame itself.
    if (GameplayMenu::Host().resumeFromPopup)
        GameplayMenu::Host().resumeFromPopup();
    else
        Ombrix::EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
}
