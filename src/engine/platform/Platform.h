#pragma once

namespace Ombrix::Engine {

struct EngineOptions;

// SDL set-up: a window (or an off-screen surface when headless), the event pump feeding Input.
class Platform {
public:
    // False, with a clear message, when the window cannot be made (no display: use --headless).
    static bool Init(const EngineOptions& options);
    static void Shutdown();
    // Window events: pointer to Input, Escape as the back key, focus changes, close.
    static void PollEvents();
};

}  // namespace Ombrix::Engine
