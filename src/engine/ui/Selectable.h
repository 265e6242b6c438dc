#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/PointerHandler.h"

namespace Ombrix::Engine::UI {

class Graphic;

// Base of the controls that take presses. Interactable when its own flag is set and every CanvasGroup
// above allows interaction. Tints its target graphic (and with `tintChildren` every graphic below it) by
// state: pressed while held, disabled when not interactable.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.84f, 0.84f, 0.84f, 1.0f};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.8f};
    bool tintChildren = true;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Applies the state tint again (after graphics were added below).
    void RefreshTint();

    bool WantsPress() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Tints when the state changed since the last time.
    void ApplyTint();
    // Hooks for the pressed look of subclasses.
    virtual void OnPressChanged(bool) {}

private:
    bool pressed_ = false;
    int lastState_ = -1;
    // The groups above, asked every frame.
    mutable CanvasGroupChain groups_;
};

}  // namespace Ombrix::Engine::UI
