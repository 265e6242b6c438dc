#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Ombrix::Engine {
class DrawContext;
}

namespace Ombrix::Engine::UI {

class Canvas;
class RectTransform;

// Base of everything a canvas draws: a coloured element that fills its rect. The canvas draws graphics in
// hierarchy order (children over parents, later siblings over earlier ones) with the model placed at the
// object's pivot; a graphic draws its local rect, y up, through the helpers below (the drawing context's
// screen space runs y down). Graphics that are raycast targets catch the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    // The pointer hits this graphic (and what lies under it does not).
    bool raycastTarget = true;
    // A second colour factor owned by selectables (pressed and disabled tints), so tweens of `color` and
    // state tints do not fight.
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the object.
    Canvas* canvas() const;
    // `color` times `stateTint`.
    Color DrawColor() const;

    // Whether a point in local coordinates lies on the graphic (its rect by default).
    virtual bool HitTest(Vector2 localPoint) const;
    // Draws into the context, whose model is the object's placement and whose alpha carries the groups'.
    virtual void Draw(DrawContext& context, const Rect& rect) = 0;

protected:
    void Awake() override;
    // Local y-up coordinates to the drawing context's y-down local coordinates.
    static Vector2 ToDraw(Vector2 p) { return {p.x, -p.y}; }
};

}  // namespace Ombrix::Engine::UI
