#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Ombrix::Engine {

struct EngineOptions {
    // No window and no audio device; every frame advances exactly 1/60 s.
    bool headless = true;
    // Draw frames (headless draws into an off-screen surface). Tests of pure logic turn it off.
    bool render = true;
    // Every frame advances exactly 1/60 s in a window too, so a windowed run repeats like a headless one.
    bool fixedStep = false;
    // Draw every frame; off, frames are drawn only when asked (a fast headless run drawing its last frame).
    bool drawEveryFrame = true;
    uint64_t seed = 0;
    std::string contentDir = "content";
    std::string windowTitle = "Orchard Tumble";
    // Logical portrait size the game draws at; the window letterboxes it.
    int logicalWidth = 540;
    int logicalHeight = 960;
    // Size in pixels of the window or of the off-screen picture, which letterboxes the logical size;
    // 0: the logical size off-screen, as tall as the display allows in a window.
    int outputWidth = 0;
    int outputHeight = 0;
    // Called by Init once the content folder is set and before the window and audio start: work that only
    // reads content can begin here, on a thread of its own, while they start. Not kept after Init.
    std::function<void()> contentReady;
};

// Owns the frame loop. Order of one frame:
// 1 input, 2 fixed steps (component fixed updates, physics, contact reports, fixed-step routines),
// 3 starts and updates, 4 routines, 5 tweens, 6 late updates, 7 scene loads, 8 draw, 9 destruction.
class Engine {
public:
    static bool Init(const EngineOptions& options);
    static void Shutdown();
    static bool IsInitialized();
    static const EngineOptions& Options();
    static bool IsHeadless();

    static void Frame();
    static void RunFrames(int count);
    // Runs frames until simulated unscaled time reaches `seconds` or a quit is requested.
    static void RunFor(double seconds);

    static void Quit();
    static bool QuitRequested();

    static void SendApplicationFocus(bool focused);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();
};

}  // namespace Ombrix::Engine
