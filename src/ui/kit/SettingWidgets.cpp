/*
 * Builds the controls and icons of the settings-style screens from shapes and labels. The control
 * builders lay out rects through UIFactory and return the component or image that the caller works
 * with afterwards. The icon functions give their measures as fractions of the size argument, so an
 * icon scales as a whole. Later shapes cover earlier ones, which makes the order of the calls part
 * of the drawing. Decorative shapes switch raycastTarget off so that presses reach the graphic
 * meant to take them.
 */
#include "ui/kit/SettingWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using F = UIFactory;
using P = UIPalette;

namespace {
// Position is measured from the parent's centre. The image is returned so that an icon can turn it
// into a ring or a partial fill after it is made.
UI::Image* Glyph(UI::RectTransform* parent, Vector2 position, Vector2 size, ImageShape shape, Color color,
                 float radius = 0.0f, float rotation = 0.0f) {
    auto* rt = F::Rect("Glyph", parent, {0.5f, 0.5f}, position, size);
    if (rotation != 0.0f) rt->SetLocalRotation(rotation);
    UI::Image* image = F::Shape(rt, shape, color, radius);
    image->raycastTarget = false;
    return image;
}
}  // namespace

UI::Button* SettingWidgets::PillButton(const std::string& name, RectTransform* parent, Vector2 anchor,
                                       Vector2 position, Vector2 size, Color face, Color rim,
                                       const std::string& term, float textSize, bool withIcon) {
    // Half the height as corner radius gives fully round ends: a height of 120 gives a radius of
    // 60.
    float radius = size.y * 0.5f;
    UI::Image* faceImage = F::Panel(name, parent, anchor, position, size, face, radius, 8.0f, rim, 10.0f);
    auto* faceRect = faceImage->rectTransform();
    // The highlight is shortened by 1.2 radii to stay clear of the round ends. On a 400 by 120
    // button it is 400 - 72 = 328 wide and about 19 high.
    auto* shine = F::Rect("Shine", faceRect, {0.5f, 1.0f}, {0.0f, -size.y * 0.2f},
                          {size.x - radius * 1.2f, size.y * 0.16f});
    F::Shape(shine, ImageShape::RoundedRect, Color::White().WithAlpha(0.35f), size.y * 0.08f)->raycastTarget =
        false;
    // Made even when withIcon is false, so IconOf can find it on a button without an icon;
    // withIcon only moves the caption.
    F::Rect("Icon", faceRect, {0.0f, 0.5f}, {size.y * 0.62f, 0.0f}, {size.y, size.y});
    if (!term.empty()) {
        auto* text = F::Fill("Caption", faceRect);
        // At a height of 100 the caption starts 105 from the left and ends 35 before the right
        // edge when there is an icon, and keeps 40 on both sides when there is none.
        text->SetOffsetMin({withIcon ? size.y * 1.05f : size.y * 0.4f, 0.0f});
        text->SetOffsetMax({withIcon ? -size.y * 0.35f : -size.y * 0.4f, 0.0f});
        Caption(text, term, textSize, P::white, Color::Lerp(rim, P::woodDark, 0.4f), 6.0f);
    }
    SceneObject* holder = F::HolderOf(faceImage);
    // The button goes on the holder and not on the face, because IconOf looks for "Face/Icon"
    // starting from the button's own object.
    auto* button = holder->AddComponent<UI::Button>();
    button->targetGraphic = faceImage;
    return button;
}

SettingWidgets::RectTransform* SettingWidgets::IconOf(UI::Button* button) {
    SceneObject* icon = button->sceneObject()->Find("Face/Icon");
    // The result is null when the button has no such child, so this suits buttons from PillButton
    // and not those from Switch. The button itself must not be null.
    return icon ? dynamic_cast<RectTransform*>(icon->transform()) : nullptr;
}

UI::Text* SettingWidgets::Caption(RectTransform* rect, const std::string& term, float size, Color color,
                                  Color outline, float outlineWidth, UI::TextAnchor alignment) {
    UI::Text* text = F::Label(rect, term, size, color, outline, outlineWidth, alignment);
    // Lets a long translation shrink to fit, down to half the asked size: 54 may become 27 but
    // never grows past 54.
    text->bestFit = true;
    text->maxSize = size;
    text->minSize = size * 0.5f;
    rect->sceneObject()->AddComponent<UI::Localize>()->SetTerm(term);
    return text;
}

UI::Slider* SettingWidgets::VolumeSlider(const std::string& name, RectTransform* parent, Vector2 anchor,
                                         Vector2 position, float width) {
    constexpr float kHeight = 96.0f, kTrack = 40.0f, kKnob = 84.0f;
    auto* root = F::Rect(name, parent, anchor, position, {width, kHeight});
    // The whole strip takes presses, so the knob can be grabbed a little off the track.
    F::Shape(root, ImageShape::Rect, Color::Clear());
    auto* track = F::Rect("Track", root, {0.5f, 0.5f}, {}, {width, kTrack});
    F::Shape(track, ImageShape::RoundedRect, P::creamShade, kTrack * 0.5f, 5.0f, P::wood)->raycastTarget =
        false;
    auto* fillArea = F::Rect("Fill Area", root, {0.5f, 0.5f}, {}, {width, kTrack});
    auto* fill = F::Fill("Fill", fillArea);
    F::Shape(fill, ImageShape::RoundedRect, P::peach, kTrack * 0.5f, 5.0f, P::peachDeep)->raycastTarget =
        false;
    // Half a knob shorter than the track. At width 500 the area is 458, so the knob's centre stops
    // 21 units inside each end of the track and its rim reaches 21 units beyond it.
    auto* handleArea = F::Rect("Handle Slide Area", root, {0.5f, 0.5f}, {}, {width - kKnob * 0.5f, kHeight});
    auto* handle = F::Rect("Handle", handleArea, {0.0f, 0.5f}, {}, {kKnob, kKnob});
    handle->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The anchors stretch the handle over the area's height, so the vertical delta is relative to
    // it: 84 - 96 = -12 leaves the knob 84 high. The width is not stretched and is given directly.
    handle->SetSizeDelta({kKnob, kKnob - kHeight});
    auto* knobShadow = F::Rect("Shadow", handle, {0.5f, 0.5f}, {0.0f, -6.0f}, {kKnob, kKnob});
    F::Shape(knobShadow, ImageShape::Circle, P::shadow)->raycastTarget = false;
    auto* knob = F::Fill("Knob", handle);
    F::Shape(knob, ImageShape::Circle, P::white, 0.0f, 7.0f, P::wood)->raycastTarget = false;
    Glyph(knob, {}, {kKnob * 0.32f, kKnob * 0.32f}, ImageShape::Circle, P::peachDeep);
    auto* slider = root->sceneObject()->AddComponent<UI::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The handle rect has no image of its own, so the knob's white face serves as the slider's
    // target graphic.
    slider->targetGraphic = knob->sceneObject()->GetComponent<UI::Image>();
    slider->tintChildren = false;
    return slider;
}

// Both looks are built active, so the caller has to hide the one that does not apply and swap them
// on a click. onLook and offLook are written without a check and must not be null.
UI::Button* SettingWidgets::Switch(const std::string& name, RectTransform* parent, Vector2 anchor,
                                   Vector2 position, SceneObject** onLook, SceneObject** offLook) {
    constexpr Vector2 kSize{210.0f, 100.0f};
    auto* root = F::Rect(name, parent, anchor, position, kSize);
    // An invisible shape takes the presses for the whole pill, so the press area stays the same
    // whichever look is shown.
    UI::Image* hit = F::Shape(root, ImageShape::RoundedRect, Color::Clear(), kSize.y * 0.5f);
    auto look = [&](const char* lookName, bool on) {
        auto* rt = F::Fill(lookName, root);
        Color face = on ? P::leaf : P::silver;
        Color rim = on ? Color::FromHex(0x4E8A34) : Color::FromHex(0x98A2AE);
        F::Shape(rt, ImageShape::RoundedRect, face, kSize.y * 0.5f, 7.0f, rim)->raycastTarget = false;
        auto* caption =
            F::Rect("Caption", rt, {on ? 0.0f : 1.0f, 0.5f}, {on ? 62.0f : -62.0f, 0.0f}, {100.0f, 80.0f});
        Caption(caption, on ? "ON" : "OFF", 40.0f, P::white, rim, 4.0f);
        // The knob sits at the right end for on and at the left for off: 105 - 50 = 55 from the
        // centre. Being 82 across, it leaves 9 units to the edge. The caption takes the other end.
        float knobX = on ? kSize.x * 0.5f - kSize.y * 0.5f : -kSize.x * 0.5f + kSize.y * 0.5f;
        auto* knob = F::Rect("Knob", rt, {0.5f, 0.5f}, {knobX, 0.0f}, {kSize.y - 18.0f, kSize.y - 18.0f});
        F::Shape(knob, ImageShape::Circle, P::white, 0.0f, 5.0f, rim)->raycastTarget = false;
        return rt->sceneObject();
    };
    *onLook = look("On", true);
    *offLook = look("Off", false);
    auto* button = root->sceneObject()->AddComponent<UI::Button>();
    button->targetGraphic = hit;
    return button;
}

UI::Image* SettingWidgets::Badge(const std::string& name, RectTransform* parent, Vector2 anchor,
                                 Vector2 position, float diameter, Color face) {
    auto* root = F::Rect(name, parent, anchor, position, {diameter, diameter});
    auto* shade = F::Rect("Shadow", root, {0.5f, 0.5f}, {0.0f, -diameter * 0.06f}, {diameter, diameter});
    F::Shape(shade, ImageShape::Circle, P::shadow)->raycastTarget = false;
    UI::Image* image =
        F::Shape(F::Fill("Face", root), ImageShape::Circle, face, 0.0f, diameter * 0.055f, P::wood);
    image->raycastTarget = false;
    // The icon holder is a sibling of the face, made after it so that it lies on top. Only the
    // face is returned; the icon has to be found by its name under the badge.
    F::Fill("Icon", root);
    return image;
}

void SettingWidgets::MusicIcon(RectTransform* parent, float s, Color color) {
    // Two beamed notes.
    for (float x : {-0.26f, 0.22f}) {
        float y = x < 0.0f ? -0.26f : -0.18f;
        Glyph(parent, {x * s, y * s}, {0.3f * s, 0.24f * s}, ImageShape::Circle, color, 0.0f, 20.0f);
        Glyph(parent, {(x + 0.12f) * s, (y + 0.28f) * s}, {0.08f * s, 0.58f * s}, ImageShape::RoundedRect,
              color, 0.03f * s);
    }
    // The beam joins the two stem tops. At size 100 they are at (-14, 31) and (34, 39), a rise of
    // 8 over 48, which is about the 9 degrees used here.
    Glyph(parent, {0.11f * s, 0.3f * s}, {0.56f * s, 0.13f * s}, ImageShape::RoundedRect, color, 0.03f * s,
          9.0f);
}

void SettingWidgets::SoundIcon(RectTransform* parent, float s, Color color) {
    Glyph(parent, {-0.3f * s, 0.0f}, {0.2f * s, 0.3f * s}, ImageShape::RoundedRect, color, 0.04f * s);
    // The cone: a turned square whose left half hides behind the body.
    Glyph(parent, {-0.16f * s, 0.0f}, {0.36f * s, 0.36f * s}, ImageShape::RoundedRect, color, 0.03f * s,
          45.0f);
    Glyph(parent, {-0.02f * s, 0.0f}, {0.12f * s, 0.52f * s}, ImageShape::RoundedRect, color, 0.03f * s);
    // Two waves: right halves of rings.
    for (float r : {0.22f, 0.4f}) {
        UI::Image* wave = Glyph(parent, {0.06f * s, 0.0f}, {2.0f * r * s, 2.0f * r * s},
                                ImageShape::RoundedRect, Color::Clear(), r * s);
        wave->outlineWidth = 0.075f * s;
        wave->outlineColor = color;
        wave->type = UI::ImageType::Filled;
        wave->fillMethod = FillMethod::Horizontal;
        wave->fillOrigin = 1;
        // Keeps the right 42 percent of each ring. At size 100 the outer ring is 80 across, so a
        // slice of about 34 units remains, clear of the speaker's body.
        wave->fillAmount = 0.42f;
    }
}

void SettingWidgets::VibrationIcon(RectTransform* parent, float s, Color color) {
    UI::Image* phone =
        Glyph(parent, {}, {0.42f * s, 0.7f * s}, ImageShape::RoundedRect, Color::Clear(), 0.09f * s);
    phone->outlineWidth = 0.08f * s;
    phone->outlineColor = color;
    Glyph(parent, {0.0f, -0.22f * s}, {0.1f * s, 0.06f * s}, ImageShape::RoundedRect, color, 0.03f * s);
    // Two bars on each side, the outer one shorter so that the shaking seems to fade. At size 100
    // they stand 33 and 45 from the centre and are 36 and 22 high.
    for (float side : {-1.0f, 1.0f})
        for (float step : {0.0f, 1.0f})
            Glyph(parent, {side * (0.33f + step * 0.12f) * s, 0.0f}, {0.07f * s, (0.36f - step * 0.14f) * s},
                  ImageShape::RoundedRect, color, 0.035f * s);
}

void SettingWidgets::GlobeIcon(RectTransform* parent, float s, Color color) {
    // Rings are rounded squares with round ends: a circle's rim is drawn solid when its face is clear.
    UI::Image* ring =
        Glyph(parent, {}, {0.78f * s, 0.78f * s}, ImageShape::RoundedRect, Color::Clear(), 0.39f * s);
    ring->outlineWidth = 0.07f * s;
    ring->outlineColor = color;
    // The corner radius is half the width, which gives a narrow capsule in place of a true
    // ellipse.
    UI::Image* meridian =
        Glyph(parent, {}, {0.36f * s, 0.78f * s}, ImageShape::RoundedRect, Color::Clear(), 0.18f * s);
    meridian->outlineWidth = 0.06f * s;
    meridian->outlineColor = color;
    Glyph(parent, {}, {0.78f * s, 0.06f * s}, ImageShape::Rect, color);
    // At size 100 the globe is about 67 wide at a height of 20, so bars of 62 stay inside the
    // ring.
    Glyph(parent, {0.0f, 0.2f * s}, {0.62f * s, 0.05f * s}, ImageShape::Rect, color);
    Glyph(parent, {0.0f, -0.2f * s}, {0.62f * s, 0.05f * s}, ImageShape::Rect, color);
}

void SettingWidgets::HomeIcon(RectTransform* parent, float s, Color color, Color back) {
    // The square on its corner forms the roof, and the walls drawn next cover its lower tip. At
    // size 100 its side corners reach almost 40 from the centre against 30 for the walls, which
    // leaves eaves.
    Glyph(parent, {0.0f, 0.12f * s}, {0.56f * s, 0.56f * s}, ImageShape::RoundedRect, color, 0.05f * s,
          45.0f);
    Glyph(parent, {0.0f, -0.16f * s}, {0.6f * s, 0.44f * s}, ImageShape::RoundedRect, color, 0.05f * s);
    // The door is painted, not cut out, so it must come last and `back` must match what lies
    // behind the icon.
    Glyph(parent, {0.0f, -0.22f * s}, {0.18f * s, 0.28f * s}, ImageShape::RoundedRect, back, 0.05f * s);
}

void SettingWidgets::RetryIcon(RectTransform* parent, float s, Color color, Color back) {
    UI::Image* arc = Glyph(parent, {}, {0.74f * s, 0.74f * s}, ImageShape::Circle, color);
    arc->type = UI::ImageType::Filled;
    arc->fillMethod = FillMethod::Radial360;
    arc->fillOrigin = 2;
    arc->fillAmount = 0.8f;
    // Covers the middle of the filled disc and so leaves a band: at size 100, (74 - 44) / 2 = 15
    // units wide. It has to come after the disc.
    Glyph(parent, {}, {0.44f * s, 0.44f * s}, ImageShape::Circle, back);
    // The arrow head at the open end of the arc, pointing along it.
    UI::Image* head =
        Glyph(parent, {-0.1f * s, 0.33f * s}, {0.36f * s, 0.36f * s}, ImageShape::Star, color, 0.0f, 90.0f);
    // With three points and an inner ratio of 0.5 the inner corners fall exactly on the lines
    // between the tips, so the star becomes a plain triangle.
    head->starPoints = 3;
    head->starInnerRatio = 0.5f;
}

void SettingWidgets::CheckIcon(RectTransform* parent, float s, Color color) {
    // At size 100 this stroke's lower end is near (-4, -18) and the long one's near (-10, -20),
    // close enough for their thickness to join them.
    Glyph(parent, {-0.17f * s, -0.05f * s}, {0.36f * s, 0.14f * s}, ImageShape::RoundedRect, color, 0.07f * s,
          -45.0f);
    Glyph(parent, {0.1f * s, 0.04f * s}, {0.62f * s, 0.14f * s}, ImageShape::RoundedRect, color, 0.07f * s,
          50.0f);
}

void SettingWidgets::ChevronIcon(RectTransform* parent, float s, Color color, bool down) {
    float y = down ? 0.08f : -0.08f;
    float a = down ? 40.0f : -40.0f;
    // The two bars mirror each other and cross on the centre line. At size 100 the arms for down
    // meet about 5 units below the centre; for up, both the offset and the angles change sign and
    // they meet as far above it.
    Glyph(parent, {-0.14f * s, y * s}, {0.42f * s, 0.13f * s}, ImageShape::RoundedRect, color, 0.065f * s,
          -a);
    Glyph(parent, {0.14f * s, y * s}, {0.42f * s, 0.13f * s}, ImageShape::RoundedRect, color, 0.065f * s, a);
}

// The bar is visible when returned, unlike the fruit icons' done marks, so a caller whose setting
// starts as on has to hide it.
SceneObject* SettingWidgets::SlashIcon(RectTransform* parent, float s, Color color, Color rim) {
    auto* rt = F::Rect("Off", parent, {0.5f, 0.5f}, {}, {0.95f * s, 0.16f * s});
    rt->SetLocalRotation(-45.0f);
    F::Shape(rt, ImageShape::RoundedRect, color, 0.08f * s, 0.04f * s, rim)->raycastTarget = false;
    return rt->sceneObject();
}
