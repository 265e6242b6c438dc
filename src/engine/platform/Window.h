#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

struct EngineOptions;

// The game window and its renderer (engine-internal). Created hidden, given a renderer, then shown; the
// render device letterboxes the logical screen into it.
class Window {
public:
    static bool Open(const EngineOptions& options, std::string& error);
    static void Close();
    static bool IsOpen();
    static SDL_Renderer* renderer();
    // Shows the frame. Without a real vsync (the software renderer has none), it first waits for the frame's
    // slot on a grid of 16 ms (just under a 60 Hz refresh).
    static void Present();
    // A touch position (0..1 across the window) in logical pixels.
    static Vector2 TouchToLogical(float x, float y);
    // A mouse position (window coordinates) in logical pixels.
    static Vector2 MouseToLogical(int x, int y);
};

}  // namespace Ombrix::Engine
