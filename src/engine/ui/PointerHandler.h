#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {

class Graphic;

// What a pointer event carries. Screen positions are logical pixels, y down; world positions are the
// canvases' world coordinates (logical pixels, y up).
struct PointerEventData {
    Vector2 position;
    Vector2 worldPosition;
    Vector2 pressPosition;
    // Screen movement since the previous event of this press.
    Vector2 delta;
    // The graphic under the pointer when the press began.
    Graphic* pressGraphic = nullptr;
    bool dragging = false;
};

// Implemented by components that take the pointer (buttons, sliders, scroll views). The event system finds
// the handler of a press on the hit graphic's object or the nearest ancestor that wants it.
//
// A press goes down on the press handler. Once the pointer has moved past the drag threshold the drag
// handler gets the drag; when that is another component, the press handler gets its release at once and
// no click follows. On release the press handler is released, and clicked when the pointer is still over
// something whose press handler it is.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }
    // False: the drag starts with the first movement (sliders).
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // A press began under this drag handler (stops a scroll view's glide).
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace Ombrix::Engine::UI
