#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Ombrix::Engine::UI {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue set by pressing or dragging along it. The fill rect's anchors
// grow with the value along the direction; the handle's anchors follow its end. The pointer is measured
// against the handle's parent rect (else the fill's parent, else the slider's own rect).
class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); tells the listeners when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool WantsDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& data);
    RectTransform* DragArea() const;
    bool Reversed() const;
    int Axis() const;

    float value_ = 0.0f;
};

}  // namespace Ombrix::Engine::UI
