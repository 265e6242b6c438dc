#include "engine/platform/Window.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/PresentLog.h"

namespace Ombrix::Engine {

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    Uint64 lastPresent = 0;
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
    // Portrait, as tall as the display comfortably allows.
    int h = options.logicalHeight, w = options.logicalWidth;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = std::min(options.logicalHeight, int(usable.h * 0.9f));
        w = std::max(1, h * options.logicalWidth / std::max(options.logicalHeight, 1));
    }
    s.window = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(s.window, std::max(options.logicalWidth / 4, 1),
                             std::max(options.logicalHeight / 4, 1));
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        error = std::string("Cannot make a renderer for the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_RenderSetLogicalSize(s.renderer, options.logicalWidth, options.logicalHeight);
    SDL_ShowWindow(s.window);
    PresentLog::Clear();
    s.lastPresent = SDL_GetPerformanceCounter();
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
    SDL_RenderPresent(s.renderer);
    PresentLog::Record(PresentLog::Clock::now());
    if (s.vsync) return;
    // Pacing only; the game clock is the frame loop's.
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 frame = frequency / 60;
    Uint64 elapsed = SDL_GetPerformanceCounter() - s.lastPresent;
    if (elapsed < frame) SDL_Delay(Uint32((frame - elapsed) * 1000 / frequency));
    s.lastPresent = SDL_GetPerformanceCounter();
}

Vector2 Window::TouchToLogical(float x, float y) {
    auto& s = State();
    int ow = 0, oh = 0;
    if (!s.renderer || SDL_GetRendererOutputSize(s.renderer, &ow, &oh) != 0) return {};
    return Letterbox::Fit(ow, oh, s.logicalWidth, s.logicalHeight).ToLogical({x * ow, y * oh});
}

}  // namespace Ombrix::Engine
