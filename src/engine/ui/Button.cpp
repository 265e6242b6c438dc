/*
 * Runs the click listeners for pointer clicks and presses from code through one interactable
 * check, and tweens the object's scale down on press and back on release. The scale to return to
 * is taken when a press starts from rest; disabling while held puts it back at once.
 */
#include "engine/ui/Button.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Ombrix::Engine::UI {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnPressChanged(bool pressed) {
    if (pressScale == 1.0f) return;
    Transform* t = transform();
    if (pressed) {
        // Pressed again while it still springs back: keep the scale it rests at.
        if (!scaled_ && !scaleTween_.IsActive()) restScale_ = t->localScale();
        scaled_ = true;
        scaleTween_.Kill();
        // With a rest scale of 1 and a pressScale of 0.92 the tween ends at 0.92.
        scaleTween_ =
            Tweens::Scale(t, restScale_ * pressScale, pressDuration).SetEase(Ease::OutQuad).SetUnscaled();
    } else if (scaled_) {
        scaleTween_.Kill();
        scaleTween_ = Tweens::Scale(t, restScale_, releaseDuration).SetEase(Ease::OutBack).SetUnscaled();
        scaled_ = false;
    }
}

void Button::OnDisable() {
    Selectable::OnDisable();
    scaleTween_.Kill();
    if (scaled_) transform()->SetLocalScale(restScale_);
    scaled_ = false;
}

}  // namespace Ombrix::Engine::UI
