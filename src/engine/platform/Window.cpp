#include "engine/platform/Window.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/PresentLog.h"

namespace Ombrix::Engine {

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    // Our own pacing: the time the next frame is due on screen.
    std::chrono::steady_clock::time_point due{};
    int logicalWidth = 0;
    int logicalHeight = 0;
};

WindowState& State() {
    static WindowState state;
    return state;
}
}  // namespace

bool Window::Open(const EngineOptions& options, std::string& error) {
    auto& s = State();
    s.logicalWidth = options.logicalWidth;
    s.logicalHeight = options.logicalHeight;
    // Portrait: one window pixel per logical pixel where the display has the room (sharpest, and the
    // software renderer then copies instead of scaling), else as tall as the display comfortably allows.
    int h = options.logicalHeight, w = options.logicalWidth;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < options.logicalHeight) {
        h = std::min(options.logicalHeight, int(usable.h * 0.9f));
        w = std::max(1, h * options.logicalWidth / std::max(options.logicalHeight, 1));
    }
    if (options.outputWidth > 0 && options.outputHeight > 0) {
        w = options.outputWidth;
        h = options.outputHeight;
    }
    s.window = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(s.window, std::max(options.logicalWidth / 4, 1),
                             std::max(options.logicalHeight / 4, 1));
    // The software renderer draws into the window's own surface; without this SDL would back that surface
    // with an OpenGL renderer (loading a whole software OpenGL stack for nothing).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && std::strcmp(driver, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.renderer) {
        error = std::string("Cannot make a renderer for the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    // The software renderer says it waits for the display's refresh but does not.
    s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
              !(info.name && std::strcmp(info.name, "software") == 0);
    SDL_ShowWindow(s.window);
    PresentLog::Clear();
    s.due = std::chrono::steady_clock::now();
    return true;
}

void Window::Close() {
    auto& s = State();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
}

bool Window::IsOpen() {
    return State().window != nullptr;
}

SDL_Renderer* Window::renderer() {
    return State().renderer;
}

void Window::Present() {
    auto& s = State();
    if (!s.renderer) return;
    PresentLog::Frame frame{};
    frame.asked = PresentLog::Clock::now();
    if (!s.vsync) {
        // Pacing only (the game clock is the frame loop's): frames shown on a grid of slots, waiting out the
        // rest of each slot before showing it. A slot is a little shorter than a 60 Hz refresh, so that the
        // wake-up and present jitter of a frame does not make it miss one. Sleep most of the wait, then wait
        // out the last stretch, which sleeping could overshoot, awake: giving the processor away there
        // (a yield) can cost a whole turn of another program on a busy machine. On a busy machine a sleep
        // ends about a millisecond late, now and then more, so the awake stretch is longer than that.
        using Clock = std::chrono::steady_clock;
        constexpr auto kFrame = std::chrono::microseconds(16'000);
        constexpr auto kAwake = std::chrono::microseconds(1500);
        s.due += kFrame;
        auto now = Clock::now();
        if (now > s.due + kFrame) s.due = now;  // far behind: start the grid again
        if (s.due - now > kAwake) std::this_thread::sleep_until(s.due - kAwake);
        while (Clock::now() < s.due) {
        }
    }
    frame.due = s.due;
    frame.woke = PresentLog::Clock::now();
    SDL_RenderPresent(s.renderer);
    frame.shown = PresentLog::Clock::now();
    PresentLog::Record(frame);
}

Vector2 Window::MouseToLogical(int x, int y) {
    auto& s = State();
    int ww = 0, wh = 0;
    if (!s.window) return {};
    SDL_GetWindowSize(s.window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {};
    return TouchToLogical(float(x) / float(ww), float(y) / float(wh));
}

Vector2 Window::TouchToLogical(float x, float y) {
    auto& s = State();
    int ow = 0, oh = 0;
    if (!s.renderer || SDL_GetRendererOutputSize(s.renderer, &ow, &oh) != 0) return {};
    return Letterbox::Fit(ow, oh, s.logicalWidth, s.logicalHeight).ToLogical({x * ow, y * oh});
}

}  // namespace Ombrix::Engine
