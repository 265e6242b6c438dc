#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Ombrix::Engine::UI {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI properties, made with Tweens::To: the same options, clocks and kill rules. The target of
// each is the component (or the rect transform), so Tweens::Kill on it stops them.
//   UITweens::Fade(group, 1.0f, 0.25f).SetEase(Ease::Linear).SetUnscaled();
//   UITweens::AnchorPosY(panel, 0.0f, 0.5f).SetEase(Ease::OutBack);
class UITweens {
public:
    // Alpha of a graphic's colour, or of a group.
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    static Tween ColorTo(Graphic* graphic, Color end, float duration);
    static Tween FillAmount(Image* image, float end, float duration);
    static Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rect, float end, float duration);
    static Tween AnchorPosY(RectTransform* rect, float end, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);
    // Shakes the anchored position around its value at start-up and comes back to it; see Tweens::Shake.
    static Tween ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace Ombrix::Engine::UI
