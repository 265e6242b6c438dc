#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine::UI {

class Canvas;
class Graphic;
class PointerHandler;

struct RaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

// Pointer handling of the UI. A raycast finds the graphics under a screen point that are raycast targets on
// active objects, outside no RectMask that clips them and under no CanvasGroup that stops raycasts; the
// top-most is the last drawn (canvases by sorting, then hierarchy order). It answers the engine's
// pointer-over-UI question: a point over such a graphic is over the UI, and so is the pointer for as long
// as a press that began over the UI is held (also in the frame it lifts).
//
// Process (run once per frame by the canvases) turns the engine's pointer into press, drag, release and
// click calls on PointerHandler components.
class EventSystem {
public:
    // Logical pixels the pointer moves before a drag starts.
    static inline float dragThreshold = 10.0f;

    // Every hit, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    static RaycastResult Raycast(Vector2 screenPosition);
    static bool IsPointOverUI(Vector2 screenPosition);

    static void Process();

    // The handlers of the current press (null when none).
    static Component* pressed();
    static Component* dragged();
    static bool isDragging();

    // The nearest component at or above `object` that handles presses (or drags).
    static Component* FindPressHandler(SceneObject* object);
    static Component* FindDragHandler(SceneObject* object);

    // Sets the engine's pointer-over-UI hook (done when a canvas registers).
    static void InstallHook();
    // Forgets the current press (tests, scene tear-down).
    static void Reset();
};

}  // namespace Ombrix::Engine::UI
