/*
 * Builds the quit question on the shared notice card and wires its two answers. Build fills the
 * card with a drawn apple and the buttons, and Start connects the clicks. Yes asks the engine to
 * quit without closing the card, while no goes through the notice's closing animation.
 */
#include "ui/appservices/QuitGamePopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

namespace {
// A sleepy apple: closed eyes under a leaf.
void SleepyApple(UI::RectTransform* parent) {
    // Positions are offsets from the picture's centre. The corner is half the shorter side, so a
    // 30 by 8 eye gets radius 4 and fully round ends. No piece takes touches.
    auto shape = [parent](const char* name, Vector2 at, Vector2 size, UI::ImageShape kind, Color color,
                          float rotation = 0.0f, float outline = 0.0f, Color rim = Color::Clear()) {
        auto* rt = F::Rect(name, parent, {0.5f, 0.5f}, at, size);
        if (rotation != 0.0f) rt->SetLocalRotation(rotation);
        UI::Image* image = F::Shape(rt, kind, color, std::min(size.x, size.y) * 0.5f, outline, rim);
        image->raycastTarget = false;
        return image;
    };
    const Color red = Color::FromHex(0xEE3C48), redDark = Color::FromHex(0xA8242E);
    shape("Stem", {4.0f, 84.0f}, {14.0f, 44.0f}, UI::ImageShape::RoundedRect, P::woodDark, -12.0f);
    shape("Leaf", {34.0f, 94.0f}, {54.0f, 26.0f}, UI::ImageShape::Circle, P::leaf, 28.0f, 4.0f,
          Color::FromHex(0x4E8A34));
    // Made after the stem and the leaf so that it covers their lower ends.
    shape("Body", {0.0f, 0.0f}, {184.0f, 168.0f}, UI::ImageShape::Circle, red, 0.0f, 7.0f, redDark);
    shape("Shine", {-44.0f, 36.0f}, {36.0f, 20.0f}, UI::ImageShape::Circle, Color::White().WithAlpha(0.55f),
          35.0f);
    for (float x : {-30.0f, 30.0f})
        shape("Eye", {x, 4.0f}, {30.0f, 8.0f}, UI::ImageShape::RoundedRect, P::woodDark);
    shape("Mouth", {0.0f, -30.0f}, {26.0f, 18.0f}, UI::ImageShape::Circle, P::woodDark);
}
}  // namespace

void QuitGamePopup::Build(SceneObject& root) {
    auto* popup = root.AddComponent<QuitGamePopup>();
    // BuildCard puts the notice on the top layer, so the layer below can only be chosen after it.
    Card card = BuildCard(root, *popup, "QuitTitle", "QuitText", 860.0f);
    // Over the other popups of home, under the notices of the app.
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    SleepyApple(card.picture);
    // Centres at -205 and 205 with a width of 370 leave a gap of 40 between the buttons and 50 to
    // each edge of the 880 wide card.
    popup->noBtn = CardButton(card, "NoButton", -205.0f, 370.0f, "NO", true);
    popup->yesBtn = CardButton(card, "YesButton", 205.0f, 370.0f, "YES", false);
    // Needs noBtn to be set already, since the back key is bound to that button.
    Ombrix::UIManager::AndroidBackButton::On(popup->noBtn.Get());
}

void QuitGamePopup::Start() {
    if (UI::Button* b = yesBtn.Get()) b->onClick.AddListener([this] { YesClick(); });
    if (UI::Button* b = noBtn.Get()) b->onClick.AddListener([this] { NoClick(); });
}

// A yes that lands while the card is closing after a no is ignored.
void QuitGamePopup::YesClick() {
    if (isClosing()) return;
    Log::Info("Quitting from the home screen");
    // The frame loop ends and the app sends its quit report, on which the player data and the board save.
    Engine::Quit();
}

void QuitGamePopup::NoClick() {
    Close();
}
