/*
 * Builds UI hierarchies out of plain rects with graphics on them. Rect and Fill make the child
 * objects, Shape and Label put an image or a text on one, and the panel, button and icon helpers
 * are put together from these. Parts are created back to front, shadow before face and body before
 * hole, so keep that order when adding one. Decorative parts clear raycastTarget, which leaves
 * touches to the face or the full-screen cover. Nothing is stored between calls.
 */
#include "ui/kit/UIFactory.h"

#include "engine/ui/Localize.h"
#include "ui/stack/PopupAnimatorController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Engine::UI;

RectTransform* UIFactory::Rect(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    auto* rt = RectTransform::Create(name, parent);
    rt->SetAnchor(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* UIFactory::Fill(const std::string& name, RectTransform* parent, float inset) {
    auto* rt = RectTransform::Create(name, parent);
    rt->Stretch(inset);
    return rt;
}

// Adds a new Image on each call and returns it, so callers can still set what has no parameter
// here, such as starPoints or raycastTarget.
UI::Image* UIFactory::Shape(RectTransform* rect, ImageShape shape, Color color, float cornerRadius,
                            float outlineWidth, Color outlineColor) {
    auto* image = rect->sceneObject()->AddComponent<UI::Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->outlineWidth = outlineWidth;
    image->outlineColor = outlineColor;
    return image;
}

UI::Image* UIFactory::Panel(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size, Color color, float cornerRadius, float outlineWidth,
                            Color outlineColor, float shadowDrop) {
    auto* holder = Rect(name, parent, anchor, position, size);
    // A drop of zero or less leaves the shadow out; the holder and the face are made either way.
    if (shadowDrop > 0.0f) {
        auto* shade = Fill("Shadow", holder);
        // The shadow has the full size of the holder and is only moved, so a drop of 10 leaves a
        // strip 10 units high showing below the face.
        shade->SetAnchoredPosition({0.0f, -shadowDrop});
        Shape(shade, ImageShape::RoundedRect, UIPalette::shadow, cornerRadius)->raycastTarget = false;
    }
    return Shape(Fill("Face", holder), ImageShape::RoundedRect, color, cornerRadius, outlineWidth,
                 outlineColor);
}

Ombrix::Engine::SceneObject* UIFactory::HolderOf(UI::Image* panel) {
    // Holds for the image that Panel returns: the face sits one level below the holder, so its
    // parent carries face and shadow together. Hiding the face alone would leave the shadow on
    // screen.
    return panel->sceneObject()->parent();
}

UI::Text* UIFactory::Label(RectTransform* rect, const std::string& text, float size, Color color,
                           Color outline, float outlineWidth, TextAnchor alignment) {
    auto* label = rect->sceneObject()->AddComponent<UI::Text>();
    label->text = text;
    label->font = TextStyle::kBoldFont;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->outlineWidth = outlineWidth;
    label->outlineColor = outline;
    label->shrinkToWidth = true;
    // A text too wide for its rect may shrink to half the asked size, so 60 goes down to 30 at the
    // least.
    label->minSize = size * 0.5f;
    if (outlineWidth > 0.0f) {
        // The drop is 6% of the font size but at least 3 units: size 40 would give 2.4 and gets 3,
        // size 100 gets 6. A label without an outline gets no shadow.
        label->shadowOffset = {0.0f, -std::max(3.0f, size * 0.06f)};
        label->shadowColor = UIPalette::shadow;
    }
    return label;
}

UI::Text* UIFactory::TermLabel(RectTransform* rect, const std::string& term, float size, Color color,
                               Color outline, float outlineWidth, TextAnchor alignment) {
    UI::Text* text = Label(rect, term, size, color, outline, outlineWidth, alignment);
    rect->sceneObject()->AddComponent<UI::Localize>()->SetTerm(term);
    return text;
}

Ombrix::UIManager::PopupAnimatorController* UIFactory::PopupAnimator(SceneObject& root, RectTransform* screen,
                                                                     RectTransform* content) {
    auto* blocker = Fill("BlockClick", screen);
    Shape(blocker, ImageShape::Rect, Color::Clear());
    // The cover is clear but still takes touches, so it starts inactive; otherwise it would block
    // the screen before the animator, which receives it below, has a use for it.
    blocker->sceneObject()->SetActive(false);
    auto* animator = root.AddComponent<Ombrix::UIManager::PopupAnimatorController>();
    animator->mainContentRect = content;
    animator->blockClickObj = blocker->sceneObject();
    return animator;
}

Button* UIFactory::DimBackground(RectTransform* screen) {
    auto* dim = Fill("Dim", screen);
    UI::Image* image = Shape(dim, ImageShape::Rect, UIPalette::dim);
    auto* button = dim->sceneObject()->AddComponent<Button>();
    button->targetGraphic = image;
    // A press scale of 1 and no tint on children keep the whole backdrop from shrinking or
    // changing under a tap as a normal button would.
    button->pressScale = 1.0f;
    button->tintChildren = false;
    return button;
}

Button* UIFactory::RoundButton(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, float diameter, Color face, Color rim) {
    auto* root = Rect(name, parent, anchor, position, {diameter, diameter});
    // Every part is a fraction of the diameter, so the look holds at any size. At 100 the shadow
    // lies 7 lower, the rim is 6 wide and the shine is 34 x 15.
    auto* shade = Rect("Shadow", root, {0.5f, 0.5f}, {0.0f, -diameter * 0.07f}, {diameter, diameter});
    Shape(shade, ImageShape::Circle, UIPalette::shadow)->raycastTarget = false;
    auto* faceRect = Fill("Face", root);
    UI::Image* faceImage = Shape(faceRect, ImageShape::Circle, face, 0.0f, diameter * 0.06f, rim);
    auto* shine = Rect("Shine", root, {0.5f, 0.5f}, {-diameter * 0.16f, diameter * 0.26f},
                       {diameter * 0.34f, diameter * 0.15f});
    shine->SetLocalRotation(20.0f);
    Shape(shine, ImageShape::Circle, Color::White().WithAlpha(0.4f))->raycastTarget = false;
    // Left empty for the caller. IconOf finds it by this name, so both strings must change
    // together.
    Fill("Icon", root);
    auto* button = root->sceneObject()->AddComponent<Button>();
    button->targetGraphic = faceImage;
    return button;
}

RectTransform* UIFactory::IconOf(Button* button) {
    return dynamic_cast<RectTransform*>(button->transform()->Find("Icon"));
}

void UIFactory::GearIcon(RectTransform* parent, float size, Color color, Color hole) {
    auto* gear = Rect("Gear", parent, {0.5f, 0.5f}, {}, {size, size});
    // Four bars across make the eight teeth.
    for (int i = 0; i < 4; ++i) {
        auto* tooth = Rect("Teeth", gear, {0.5f, 0.5f}, {}, {size * 0.24f, size});
        // Turns of 0, 45, 90 and 135 degrees put the bar ends 45 degrees apart all the way round.
        tooth->SetLocalRotation(45.0f * float(i));
        Shape(tooth, ImageShape::RoundedRect, color, size * 0.06f)->raycastTarget = false;
    }
    Shape(Rect("Body", gear, {0.5f, 0.5f}, {}, {size * 0.74f, size * 0.74f}), ImageShape::Circle, color)
        ->raycastTarget = false;
    // Nothing is cut out: the hole is a disc laid over the body, so `hole` has to match the colour
    // behind the icon to look like one.
    Shape(Rect("Hole", gear, {0.5f, 0.5f}, {}, {size * 0.32f, size * 0.32f}), ImageShape::Circle, hole)
        ->raycastTarget = false;
}

void UIFactory::PodiumIcon(RectTransform* parent, float size) {
    auto* podium = Rect("Podium", parent, {0.5f, 0.5f}, {0.0f, -size * 0.06f}, {size, size});
    struct Step {
        float x, height;
        Color color;
    };
    // Fractions of `size`. Centres are 0.31 apart and blocks 0.32 wide, so neighbours overlap by
    // 0.01 and leave no gap.
    const Step steps[] = {
        {-0.31f, 0.42f, UIPalette::silver}, {0.31f, 0.3f, UIPalette::bronze}, {0.0f, 0.6f, UIPalette::gold}};
    float width = size * 0.32f, foot = -size * 0.42f, rim = size * 0.045f;
    for (const Step& s : steps) {
        auto* block = Rect("Step", podium, {0.5f, 0.5f}, {}, {width, size * s.height});
        // The pivot goes to the bottom edge before the position is set, so blocks of different
        // heights stand on the same foot line.
        block->SetPivot({0.5f, 0.0f});
        block->SetAnchoredPosition({size * s.x, foot});
        Shape(block, ImageShape::RoundedRect, s.color, size * 0.06f, rim, UIPalette::woodDark)
            ->raycastTarget = false;
    }
    // The star rests on the gold step, so its height repeats that step's 0.6. At size 100 the
    // step's top is -42 + 60 = 18 and the star's centre 38; being 36 across, it begins at 20, just
    // above the step.
    StarIcon(podium, {0.0f, foot + size * 0.6f + size * 0.2f}, size * 0.36f, UIPalette::gold,
             UIPalette::woodDark);
}

void UIFactory::CrossIcon(RectTransform* parent, float size, Color color) {
    for (float angle : {45.0f, -45.0f}) {
        auto* bar = Rect("Cross", parent, {0.5f, 0.5f}, {}, {size, size * 0.22f});
        bar->SetLocalRotation(angle);
        // The radius is half of the 0.22 thickness, which makes the bar ends fully round.
        Shape(bar, ImageShape::RoundedRect, color, size * 0.11f)->raycastTarget = false;
    }
}

void UIFactory::VideoIcon(RectTransform* parent, float size, Color play) {
    auto* box = Rect("Video", parent, {0.5f, 0.5f}, {}, {size, size * 0.78f});
    Shape(box, ImageShape::RoundedRect, UIPalette::white, size * 0.18f)->raycastTarget = false;
    auto* mark = Rect("Play", box, {0.5f, 0.5f}, {size * 0.04f, 0.0f}, {size * 0.42f, size * 0.42f});
    mark->SetLocalRotation(-90.0f);
    UI::Image* triangle = Shape(mark, ImageShape::Star, play);
    // With three points and an inner ratio of 0.5 the inner corners fall on the middles of the
    // sides, so the star becomes a plain triangle. The quarter turn above lays it on its side as a
    // play mark.
    triangle->starPoints = 3;
    triangle->starInnerRatio = 0.5f;
    triangle->raycastTarget = false;
}

void UIFactory::StarIcon(RectTransform* parent, Vector2 position, float size, Color color, Color rim) {
    auto* star = Rect("Star", parent, {0.5f, 0.5f}, position, {size, size});
    auto* image = Shape(star, ImageShape::Star, color, 0.0f, size * 0.06f, rim);
    image->starInnerRatio = 0.48f;
    image->raycastTarget = false;
}
