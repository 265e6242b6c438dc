/*
 * Keeps a graphic's visibility in step with an on/off state; a click goes through SetIsOn, which
 * updates the graphic before telling the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Ombrix::Engine::UI {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    Graphic* g = graphic.Get();
    if (!g) return;
    // On the toggle's own object only the component is switched, because deactivating the object
    // would take the toggle down with it.
    if (g->sceneObject() == sceneObject())
        g->SetEnabled(isOn_);
    else
        g->sceneObject()->SetActive(isOn_);
}

}  // namespace Ombrix::Engine::UI
