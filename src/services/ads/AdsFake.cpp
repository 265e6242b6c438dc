/*
 * Builds and runs placeholder ads: a banner strip at the bottom, or a full-screen card with a
 * countdown. Build makes the hidden object once, Show fills it and starts the wait, ShowClose
 * offers the close button, and Close hides it and answers the callback. While a full-screen one is
 * up, the master volume and the time scale are at 0, and Close brings them back. The result is
 * true when the wait had run out before closing.
 */
#include "services/ads/AdsFake.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TimeManager.h"
#include "presentation/audio/AudioSettings.h"
#include "presentation/audio/MixerAudioManager.h"

using namespace Ombrix::Engine;

namespace {

// Equal anchors pin the rectangle to a point and make size its real size; with separated anchors,
// size is added to the stretched span.
UI::RectTransform* Rect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
    auto* rect = UI::RectTransform::Create(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

UI::Image* Shape(UI::RectTransform* rect, UI::ImageShape shape, Color color, float corner = 0.0f) {
    auto* image = rect->sceneObject()->AddComponent<UI::Image>();
    image->shape = shape;
    image->cornerRadius = corner;
    image->color = color;
    return image;
}

UI::Text* Label(UI::RectTransform* rect, const std::string& text, float size, Color color) {
    auto* label = rect->sceneObject()->AddComponent<UI::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    // Long text shrinks to the width, from the requested size down to 20.
    label->shrinkToWidth = true;
    label->minSize = 20.0f;
    label->maxSize = size;
    return label;
}

UI::Button* PillButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       Color face, const std::string& text, float fontSize, UI::Text** label) {
    auto* rect = Rect(name, parent, anchor, anchor, position, size);
    // A corner radius of half the height rounds the ends fully: a 150-high button gets 75.
    UI::Image* image = Shape(rect, UI::ImageShape::RoundedRect, face, size.y * 0.5f);
    image->outlineWidth = 5.0f;
    image->outlineColor = Color::FromHex(0xFFFFFF, 0.85f);
    image->raycastTarget = true;
    auto* button = rect->sceneObject()->AddComponent<UI::Button>();
    auto* inside = Rect("Text", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
    UI::Text* t = Label(inside, text, fontSize, Color::White());
    // The text lies over the button's face and would otherwise take the touches meant for it.
    t->raycastTarget = false;
    if (label) *label = t;
    return button;
}

// Volume 1 gives back the player's own master volume.
void SetGlobalVolume(float volume) {
    // Without a mixer in the scene the volume is left as it is.
    if (auto* mixer = SceneManager::FindFirstObjectOfType<Ombrix::Audio::MixerAudioManager>())
        mixer->ChangeMasterVolume(volume * Ombrix::Audio::AudioSettings::MasterVolume());
}

}  // namespace

AdsFake* AdsFake::Build(bool banner) {
    auto* root = UI::RectTransform::Create(banner ? "BannerAdsFake" : "FullScreenAdsFake");
    SceneObject* o = root->sceneObject();
    // The banner sorts 10 below the full-screen placeholder, so it stays underneath when both are
    // up.
    o->AddComponent<UI::Canvas>()->SetSorting("Default", kSortingOrder + (banner ? -10 : 0));
    o->AddComponent<UI::CanvasScaler>();
    auto* fake = o->AddComponent<AdsFake>();
    fake->banner_ = banner;
    UI::Text* closeLabel = nullptr;
    if (banner) {
        // The strip is anchored to the bottom edge; with a centred pivot, a centre at 80 and a
        // height of 160 make it span 0 to 160.
        auto* strip = Rect("Strip", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 80.0f}, {0.0f, 160.0f});
        Shape(strip, UI::ImageShape::Rect, Color::FromHex(0x26262E, 0.96f))->raycastTarget = true;
        auto* tag = Rect("Tag", strip, {0.0f, 0.5f}, {0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 56.0f});
        Shape(tag, UI::ImageShape::RoundedRect, Color::FromHex(0xF2C14E), 12.0f);
        Label(Rect("Text", tag, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}), "AD", 34.0f, Color::FromHex(0x26262E));
        fake->titleText =
            Ref<UI::Text>(Label(Rect("Title", strip, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-260.0f, 0.0f}), "",
                                52.0f, Color::White()));
        // The timer and the close button share this spot. They take turns: the button is hidden
        // during a countdown, and ShowClose blanks the timer when the button appears.
        fake->timerText = Ref<UI::Text>(
            Label(Rect("Timer", strip, {1.0f, 0.5f}, {1.0f, 0.5f}, {-80.0f, 0.0f}, {120.0f, 80.0f}), "",
                  40.0f, Color::White()));
        fake->closeButton =
            Ref<UI::Button>(PillButton("Close", strip, {1.0f, 0.5f}, {-80.0f, 0.0f}, {96.0f, 96.0f},
                                       Color::FromHex(0x55555F), "X", 44.0f, &closeLabel));
    } else {
        auto* dim = Rect("Background", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
        Shape(dim, UI::ImageShape::Rect, Color::FromHex(0x101018))->raycastTarget = true;
        auto* card = Rect("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f}, {860.0f, 1100.0f});
        UI::Image* face = Shape(card, UI::ImageShape::RoundedRect, Color::FromHex(0x2B2B36), 60.0f);
        face->outlineWidth = 4.0f;
        face->outlineColor = Color::FromHex(0xFFFFFF, 0.15f);
        auto* tag = Rect("Tag", card, {0.0f, 1.0f}, {0.0f, 1.0f}, {110.0f, -70.0f}, {120.0f, 64.0f});
        Shape(tag, UI::ImageShape::RoundedRect, Color::FromHex(0xF2C14E), 14.0f);
        Label(Rect("Text", tag, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}), "AD", 40.0f, Color::FromHex(0x26262E));
        fake->titleText = Ref<UI::Text>(
            Label(Rect("Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -230.0f}, {760.0f, 140.0f}), "",
                  96.0f, Color::White()));
        auto* ring = Rect("Ring", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {380.0f, 380.0f});
        UI::Image* disc = Shape(ring, UI::ImageShape::Circle, Color::FromHex(0x3A3A48));
        disc->outlineWidth = 14.0f;
        disc->outlineColor = Color::FromHex(0xF2C14E);
        fake->timerText = Ref<UI::Text>(Label(Rect("Timer", ring, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}), "",
                                              kTimerFontSize, Color::White()));
        auto* note = Rect("Note", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 265.0f}, {700.0f, 70.0f});
        Label(note, "A video would play here", 44.0f, Color::FromHex(0xFFFFFF, 0.55f));
        fake->closeButton =
            Ref<UI::Button>(PillButton("Close", card, {0.5f, 0.0f}, {0.0f, 150.0f}, {620.0f, 150.0f},
                                       Color::FromHex(0x4CAF50), kDoneText, kDoneFontSize, &closeLabel));
        UI::Text* skipLabel = nullptr;
        // The skip button hangs on the root and not on the card, which puts it in the screen's
        // corner. The banner has none, so skipButton stays empty there.
        fake->skipButton =
            Ref<UI::Button>(PillButton("Skip", root, {1.0f, 1.0f}, {-110.0f, -150.0f}, {130.0f, 130.0f},
                                       Color::FromHex(0x55555F), "X", 60.0f, &skipLabel));
        // Skip and close run the same method; waitOver_ is what tells an early exit from a
        // finished ad.
        fake->skipButton->onClick.AddListener([fake] { fake->Close(); });
    }
    fake->closeText = Ref<UI::Text>(closeLabel);
    fake->closeButton->onClick.AddListener([fake] { fake->Close(); });
    o->SetActive(false);
    return fake;
}

bool AdsFake::IsShowing() const {
    return sceneObject()->activeSelf();
}

// A full-screen placeholder must be closed before it is shown again, because a second call would
// save the paused time scale of 0 as the one to restore. ShowAdsFake checks IsShowing for this.
void AdsFake::Show(const std::string& title, float waitingTime, bool skippable, OnClosed onClosed) {
    onClosed_ = std::move(onClosed);
    waitOver_ = false;
    sceneObject()->SetActive(true);
    transform()->SetAsLastSibling();
    if (UI::Text* t = titleText.Get()) t->text = title;
    if (!banner_) {
        // Saved before the pause, so a game running at 0.5 returns to 0.5 and not to 1.
        previousTimeScale_ = Time::timeScale;
        SetGlobalVolume(0.0f);
        if (TimeManager* time = TimeManager::TryInstance()) {
            time->SetTimeScale(0.0f);
        } else {
            Time::timeScale = 0.0f;
        }
        // Tells Close that there is a volume and a time scale to give back; a banner leaves both
        // alone.
        fullScreenHeld_ = true;
    }
    if (UI::Button* skip = skipButton.Get()) skip->sceneObject()->SetActive(skippable && waitingTime > 0.0f);
    // A countdown left from an earlier Show would otherwise bring up the close button too soon.
    countdown_.Stop();
    // With no wait the placeholder counts as finished at once, so closing it answers true.
    if (waitingTime <= 0.0f) {
        ShowClose();
        return;
    }
    if (UI::Button* close = closeButton.Get()) close->sceneObject()->SetActive(false);
    // Rounding up keeps the wait from being cut short: 2.3 seconds count down from 3.
    countdown_ = StartRoutine(CountDown(this, int(std::ceil(waitingTime))));
}

// For 3 seconds it shows 3, 2 and 1, each for one second, and then offers the close button. The
// wait must use real time, because Show has set the time scale to 0.
Routine AdsFake::CountDown(AdsFake* self, int seconds) {
    for (int left = seconds; left > 0; --left) {
        if (UI::Text* t = self->timerText.Get()) {
            t->text = std::to_string(left);
            // The size is set again because ShowClose leaves the label at the smaller or larger
            // size of its closing text.
            t->fontSize = self->banner_ ? 40.0f : kTimerFontSize;
        }
        co_await WaitForSecondsRealtime{1.0f};
    }
    self->ShowClose();
}

void AdsFake::ShowClose() {
    // From here on Close reports success.
    waitOver_ = true;
    if (UI::Text* t = timerText.Get()) {
        t->text = banner_ ? "" : kDoneText;
        t->fontSize = banner_ ? 40.0f : kDoneFontSize;
    }
    if (UI::Button* close = closeButton.Get()) close->sceneObject()->SetActive(true);
    // Skipping has no meaning once the wait is over, so the close button is the one way out.
    if (UI::Button* skip = skipButton.Get()) skip->sceneObject()->SetActive(false);
}

void AdsFake::Close() {
    // A second press, or a close while hidden, must not restore the time scale or answer again.
    if (!IsShowing()) return;
    const bool success = waitOver_;
    countdown_.Stop();
    if (fullScreenHeld_) {
        // Cleared together with the restore, so the saved time scale is given back once per Show.
        fullScreenHeld_ = false;
        SetGlobalVolume(1.0f);
        if (TimeManager* time = TimeManager::TryInstance()) {
            time->SetTimeScale(previousTimeScale_);
        } else {
            Time::timeScale = previousTimeScale_;
        }
    }
    sceneObject()->SetActive(false);
    // The object is already hidden and the field emptied when the callback runs, so the callback
    // may show this placeholder again and its new callback is kept.
    OnClosed done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (done) done(success);
}
