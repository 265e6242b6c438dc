/*
 * Tracks whether a control is held and colours its graphics to match. Pointer events and the
 * enable hooks update the state at once, and LateUpdate checks it again, since `interactable` and
 * the groups can change without a call here. lastState_ keeps frames without a change from writing
 * tints.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Ombrix::Engine::UI {

bool Selectable::IsInteractable() const {
    return interactable && groups_.AllowsInteraction(sceneObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    OnPressChanged(true);
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // A press that LateUpdate or OnDisable has already ended is skipped, so OnPressChanged isn't
    // told false twice.
    if (!pressed_) return;
    pressed_ = false;
    OnPressChanged(false);
    ApplyTint();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = sceneObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    if (pressed_) {
        pressed_ = false;
        OnPressChanged(false);
    }
    ApplyTint();
}

void Selectable::LateUpdate() {
    if (pressed_ && !IsInteractable()) {
        pressed_ = false;
        OnPressChanged(false);
    }
    ApplyTint();
}

void Selectable::RefreshTint() {
    // Matches no state, so ApplyTint can't return early.
    lastState_ = -1;
    ApplyTint();
}

void Selectable::ApplyTint() {
    int state = !isActiveAndEnabled() ? 0 : !IsInteractable() ? 1 : pressed_ ? 2 : 3;
    if (state == lastState_) return;
    lastState_ = state;
    Color tint = state == 0   ? Color::White()
                 : state == 1 ? disabledColor
                 : state == 2 ? pressedColor
                              : normalColor;
    if (tintChildren) {
        for (Graphic* g : sceneObject()->GetComponentsInChildren<Graphic>(true)) g->stateTint = tint;
    } else if (Graphic* g = targetGraphic.Get()) {
        g->stateTint = tint;
    }
}

}  // namespace Ombrix::Engine::UI
