/*
 * Gives drawn elements their rect, their canvas, their effective colour and a default pointer
 * test. Awake puts a RectTransform on the object, and the rect lookup relies on it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

void Graphic::Awake() {
    sceneObject()->UseTransform<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return sceneObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

bool Graphic::HitTest(Vector2 localPoint) const {
    RectTransform* rt = rectTransform();
    // Without a RectTransform nothing is hit.
    return rt && rt->rect().Contains(localPoint);
}

}  // namespace Ombrix::Engine::UI
