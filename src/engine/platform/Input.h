#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

enum class PointerEventType { Down, Move, Up };

// Positions are in logical screen pixels: origin top-left, y down.
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vector2 position;
};

// One pointer (mouse or finger) and the back key. Events queue up between frames (from the window, or
// injected by tests and bots) and are applied at the start of a frame.
class Input {
public:
    static void Inject(PointerEvent event);
    static void InjectBack();

    // True in the frame the pointer went down / came up.
    static bool GetPointerDown();
    static bool GetPointerUp();
    // True while the pointer is held (also in its down frame).
    static bool GetPointer();
    static Vector2 PointerPosition();
    static bool BackPressed();

    // The UI answers whether a screen point lies over one of its elements.
    static void SetPointerOverUiHook(std::function<bool(Vector2)> hook);
    static bool IsPointerOverUI();
    static bool IsPointOverUI(Vector2 screenPosition);

    // Sees every pointer event as it is applied, with its frame number (for recording).
    static void SetObserver(std::function<void(const PointerEvent&, int64_t frame)> observer);

    // Frame loop only.
    static void BeginFrame();
    static void EndFrame();
    static void Reset();
};

}  // namespace Ombrix::Engine
