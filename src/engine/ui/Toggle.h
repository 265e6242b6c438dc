#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Ombrix::Engine::UI {

// An on/off switch flipped by a click. Its `graphic` (a check mark, a knob) shows only while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace Ombrix::Engine::UI
