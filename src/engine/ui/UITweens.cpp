/*
 * Builds tweens of UI properties by handing the tween library a target, a getter, a setter and an
 * end value. No start value is passed; the getter supplies the current one. The lambdas hold plain
 * pointers, so they must not run once the component is destroyed.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

// Writes alpha alone, so the red, green and blue set by other code in the meantime are kept.
Tween UITweens::Fade(Graphic* g, float endAlpha, float duration) {
    return Tweens::To<float>(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween UITweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    return Tweens::To<float>(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

// Replaces all of the colour, alpha included, so running it together with Fade on one graphic
// makes the two overwrite each other's alpha.
Tween UITweens::ColorTo(Graphic* g, Color end, float duration) {
    return Tweens::To<Color>(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

Tween UITweens::FillAmount(Image* image, float end, float duration) {
    return Tweens::To<float>(
        image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, end,
        duration);
}

// Position and size go through the rect's accessors, unlike the plain fields written above.
Tween UITweens::AnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return Tweens::To<Vector2>(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, end, duration);
}

// Passes on x alone, so no end value for y has to be known.
Tween UITweens::AnchorPosX(RectTransform* rect, float end, float duration) {
    return Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) { rect->SetAnchoredPositionX(x); }, end, duration);
}

Tween UITweens::AnchorPosY(RectTransform* rect, float end, float duration) {
    return Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) { rect->SetAnchoredPositionY(y); }, end, duration);
}

Tween UITweens::SizeDelta(RectTransform* rect, Vector2 end, float duration) {
    return Tweens::To<Vector2>(
        rect, [rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); }, end,
        duration);
}

// Takes no end value, and the duration comes before the strength. It writes the same property as
// the AnchorPos tweens, so while both run on one rect, the later write counts.
Tween UITweens::ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato,
                               float randomness, bool fadeOut) {
    return Tweens::Shake<Vector2>(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, duration, strength, vibrato, randomness,
        fadeOut);
}

}  // namespace Ombrix::Engine::UI
