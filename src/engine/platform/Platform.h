#pragma once

namespace Ombrix::Engine {

struct EngineOptions;

// SDL set-up: a window (or an off-screen surface when headless), the event pump feeding Input.
//
// Headless: no window and no audio device (SDL's dummy drivers); frames are drawn by the software renderer
// into a surface of the logical size. Windowed: a high-DPI, resizable portrait window showing the logical
// size letterboxed; it needs a display. Under Xvfb, set SDL_RENDER_DRIVER=software if OpenGL misbehaves
// (a failed accelerated renderer already falls back to software).
class Platform {
public:
    // False, with a clear message, when the window cannot be made (no display: use --headless).
    static bool Init(const EngineOptions& options);
    static void Shutdown();
    static bool IsInitialized();
    // Window events: pointer to Input (logical pixels), Escape as the back key, focus changes, close.
    static void PollEvents();
    // Shows the drawn frame (window) or finishes it (headless); a window without vsync sleeps to ~60 fps.
    static void Present();
};

}  // namespace Ombrix::Engine
