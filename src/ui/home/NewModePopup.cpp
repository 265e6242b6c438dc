/*
 * Lays out a popup as a tree of UI objects and runs its opening and closing. Build creates the
 * objects and stores the buttons and the animator in the popup's refs; Start hooks the buttons up,
 * and OnEnable starts the opening animation at each showing. Pop and NextModeClick share closing_,
 * which makes them ignore taps while the closing animation runs.
 */
#include "ui/home/NewModePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "presentation/audio/AudioManager.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/home/HomeMenuArt.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::PopupAnimatorController;
using A = HomeMenuArt;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;

void NewModePopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<NewModePopup>();
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, ScreenID::new_mode);

    // Made before the panel so that it lies behind it; a tap outside the panel lands here and
    // closes the popup.
    popup->closeBGBtn = F::DimBackground(screen);
    ScreenAnalytics::AddButton(*popup->closeBGBtn->sceneObject(), ScreenID::new_mode, ButtonID::close);

    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 900.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {}, {620.0f, 130.0f}, P::peachDeep, 65.0f,
                                 8.0f, P::woodDark, 10.0f);
    F::TermLabel(F::Fill("Text", ribbon->rectTransform()), "NEW MODE", 62.0f, P::white, P::woodDark, 7.0f);

    // A customer's order card: three fruit to make.
    UI::Image* card = F::Panel("Order", panel, {0.5f, 0.5f}, {0.0f, 150.0f}, {600.0f, 220.0f},
                               Color::Lerp(P::cream, P::creamShade, 0.6f), 50.0f, 6.0f, P::wood, 8.0f);
    card->raycastTarget = false;
    const Color fruit[] = {Color::FromHex(0xF2606C), Color::FromHex(0xFFB347), Color::FromHex(0x9B6BD8)};
    for (int i = 0; i < 3; ++i) {
        // The index minus one centres the row: x is -180, 0 and 180, so dots 120 wide leave gaps
        // of 60.
        auto* dot = F::Rect("Fruit", card->rectTransform(), {0.5f, 0.5f}, {float(i - 1) * 180.0f, 10.0f},
                            {120.0f, 120.0f});
        F::Shape(dot, UI::ImageShape::Circle, fruit[i], 0.0f, 7.0f, P::woodDark)->raycastTarget = false;
        F::StarIcon(dot, {46.0f, -44.0f}, 54.0f, P::gold, P::goldDark);
    }
    auto* body = F::Rect("Body", panel, {0.5f, 0.5f}, {0.0f, -110.0f}, {740.0f, 200.0f});
    UI::Text* text = F::TermLabel(body, "NEW MODE TEXT", 44.0f, P::textDark, P::white, 0.0f);
    text->fitInBox = true;
    text->minSize = 34.0f;
    popup->nextModeBtn = A::PillButton("NextMode", panel, {0.5f, 0.0f}, {0.0f, 140.0f}, {560.0f, 170.0f},
                                       Color::FromHex(0x79C75A), Color::FromHex(0x3E8A36), "PLAY NOW", 76.0f);

    UI::Button* close =
        F::RoundButton("Close", panel, {1.0f, 1.0f}, {-24.0f, -24.0f}, 120.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 58.0f, P::white);
    popup->closeBtn = close;
    Ombrix::UIManager::AndroidBackButton::On(close);
    ScreenAnalytics::AddButton(*popup->nextModeBtn->sceneObject(), ScreenID::new_mode, ButtonID::level_mode);
    ScreenAnalytics::AddButton(*close->sceneObject(), ScreenID::new_mode, ButtonID::close);

    // Comes last because it needs the finished panel. F::Panel returns the face, so the animator
    // is given the holder, which carries the whole panel.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
}

void NewModePopup::Start() {
    if (auto* b = closeBGBtn.Get()) b->onClick.AddListener([this] { Pop(); });
    if (auto* b = closeBtn.Get()) b->onClick.AddListener([this] { Pop(); });
    if (auto* b = nextModeBtn.Get()) b->onClick.AddListener([this] { NextModeClick(); });
}

void NewModePopup::OnEnable() {
    // Clears a flag left over from a close that was cut short, for instance by the object being
    // disabled mid-animation; otherwise the reopened popup would ignore its buttons.
    closing_ = false;
    if (PopupAnimatorController* a = popupAnimatorController.Get()) a->OpenAnimator();
    if (Ombrix::Audio::AudioManager::IsInstanceValid())
        Ombrix::Audio::AudioManager::Instance()->Shot(Ombrix::Audio::eSoundName::Victory, 1.0f);
}

void NewModePopup::NextModeClick() {
    // A second tap during the closing animation would otherwise reload the level again.
    if (closing_) return;
    if (GameWatermelonManager::IsInstanceValid()) {
        GameWatermelonManager* flow = GameWatermelonManager::Instance();
        // The mode goes first so that the reload starts in level mode.
        flow->SetMode(GameManager::GameModeName::Level);
        flow->ReloadLevel(true, false, false);
    }
    // Runs without a flow manager too, so the button still closes the popup.
    Pop();
}

void NewModePopup::Pop() {
    if (closing_) return;
    PopupAnimatorController* a = popupAnimatorController.Get();
    // With no animator, or on an inactive popup, there is no animation to wait for, so the popup
    // is hidden at once.
    if (!a || !isActiveAndEnabled()) {
        BaseUI::Pop();
        return;
    }
    // Set before the animation starts and cleared in its end callback, just before the base class
    // hides the popup. The callback is registered ahead of CloseAnimator so that it is in place
    // however soon the animation ends.
    closing_ = true;
    a->SetEventEndAnimClosePopup([this] {
        closing_ = false;
        BaseUI::Pop();
    });
    a->CloseAnimator();
}
