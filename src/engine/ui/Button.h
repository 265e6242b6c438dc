#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Ombrix::Engine::UI {

// A control that runs its onClick listeners when pressed and released over it while interactable. It
// shrinks a little while held (on unscaled time, so it answers during a pause).
class Button : public Selectable {
public:
    UIEvent<> onClick;
    // Scale while held, relative to the scale at the press; 1 for none.
    float pressScale = 0.92f;
    float pressDuration = 0.08f;
    float releaseDuration = 0.16f;

    // Clicks it from code (the back key): runs the listeners when interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnPressChanged(bool pressed) override;
    void OnDisable() override;

private:
    Tween scaleTween_;
    Vector3 restScale_ = Vector3::One();
    bool scaled_ = false;
};

}  // namespace Ombrix::Engine::UI
