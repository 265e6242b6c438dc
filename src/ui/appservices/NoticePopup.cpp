/*
 * Lays out the card that the app's notices share and runs its life on screen. BuildCard makes the
 * dim, the panel, the title, the picture's place and the message, and leaves the popup pointing at
 * its texts and animator; CardButton then adds buttons to the returned card. Enabling takes the
 * pause hold and plays the opening, and Close plays the closing animation before Hide pops the
 * screen and tells the subclass. The hold is keyed by the notice itself and let go on disable and
 * on destroy.
 */
#include "ui/appservices/NoticePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TimeManager.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::PopupAnimatorController;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;

// The layer set here is a default, so a notice that wants another one must set it after this call.
// The height has to be above 690, or the message box has no room left.
NoticePopup::Card NoticePopup::BuildCard(SceneObject& root, NoticePopup& popup, const std::string& titleTerm,
                                         const std::string& messageTerm, float height) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    popup.uiType = Ombrix::UIManager::eUIType::AlwaysOnTop;
    // The back key never reaches the screens under a notice; a notice's own back button takes it first.
    Ombrix::UIManager::AndroidBackButton::Sink(root);

    // The dim background takes every touch that misses the card; it closes nothing.
    F::Shape(F::Fill("Dim", screen), UI::ImageShape::Rect, P::dim);
    Card card;
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, height}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    card.panel = face->rectTransform();
    UI::Image* ribbon = F::Panel("Title", card.panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {640.0f, 130.0f},
                                 P::peachDeep, 65.0f, 8.0f, P::woodDark, 10.0f);
    card.title = W::Caption(F::Fill("Text", ribbon->rectTransform(), 14.0f), titleTerm, 58.0f, P::white,
                            P::woodDark, 7.0f);
    card.title->bestFit = true;

    // The picture on a soft disc, under the ribbon.
    auto* disc = F::Rect("PictureDisc", card.panel, {0.5f, 1.0f}, {0.0f, -270.0f}, {250.0f, 250.0f});
    F::Shape(disc, UI::ImageShape::Circle, P::creamShade, 0.0f, 8.0f, P::woodLight)->raycastTarget = false;
    card.picture = F::Rect("Picture", disc, {0.5f, 0.5f}, {}, {210.0f, 210.0f});

    // Centre and height both follow the card's height, so the box begins 415 under the card's top
    // and ends 275 above its bottom. At 900 the centre is at -520 and the box is 210 high.
    auto* box = F::Rect("MessageBox", card.panel, {0.5f, 1.0f}, {0.0f, -(430.0f + (height - 720.0f) / 2.0f)},
                        {780.0f, height - 690.0f});
    F::Shape(box, UI::ImageShape::RoundedRect, Color::Lerp(P::cream, P::creamShade, 0.5f), 36.0f)
        ->raycastTarget = false;
    card.message = W::Caption(F::Fill("Text", box, 26.0f), messageTerm, 42.0f, P::textDark, P::white, 0.0f);
    // Long translations wrap first and then shrink, down to size 28.
    card.message->wrap = true;
    card.message->bestFit = true;
    card.message->minSize = 28.0f;
    card.message->maxSize = 42.0f;

    popup.title = card.title;
    popup.message = card.message;
    popup.popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
    return card;
}

UI::Button* NoticePopup::CardButton(const Card& card, const std::string& name, float x, float width,
                                    const std::string& term, bool primary) {
    return W::PillButton(name, card.panel, {0.5f, 0.0f}, {x, 125.0f}, {width, 130.0f},
                         primary ? P::leaf : P::creamShade, primary ? Color::FromHex(0x4E8A34) : P::woodLight,
                         term, 50.0f, false);
}

// Clearing the flag lets a notice that is shown again be closed again. The hold is decided here,
// so holdsPause must be set before the notice is enabled.
void NoticePopup::OnEnable() {
    closing_ = false;
    if (holdsPause) TimeManager::HoldPause(this);
    if (PopupAnimatorController* a = popupAnimatorController.Get()) a->OpenAnimator();
}

// Released without asking holdsPause, so changing that flag while the notice is up can't leave a
// hold behind.
void NoticePopup::OnDisable() {
    TimeManager::ReleasePause(this);
}

void NoticePopup::OnDestroy() {
    TimeManager::ReleasePause(this);
}

void NoticePopup::Close() {
    if (closing_) return;
    PopupAnimatorController* a = popupAnimatorController.Get();
    // Without an animator, or while inactive, there is no closing animation to wait for, so the
    // notice hides at once.
    if (!a || !isActiveAndEnabled()) {
        Hide();
        return;
    }
    closing_ = true;
    // The callback goes through a Ref because the notice may be destroyed before the animation
    // ends.
    Ref<NoticePopup> self(this);
    a->SetEventEndAnimClosePopup([self] {
        if (NoticePopup* popup = self.Get()) popup->Hide();
    });
    a->CloseAnimator();
}

// The flag is already down and the screen popped when Closed runs, so an override sees isClosing()
// as false.
void NoticePopup::Hide() {
    closing_ = false;
    BaseUI::Pop();
    Closed();
}
