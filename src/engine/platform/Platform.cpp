/*
 * Brings SDL up and down, and turns its events into engine calls. Init picks the drivers, makes
 * either a window or an off-screen surface with a software renderer, and attaches that renderer to
 * RenderDevice; Shutdown undoes this in reverse and also cleans up after a half-finished Init.
 * Between them, PollEvents feeds Input and the application callbacks, and Present ends a frame.
 * All of it shares one PlatformState, and both per-frame calls do nothing until Init has
 * succeeded.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/backend/RenderDevice.h"
#include "engine/render/backend/TextImageLibrary.h"

namespace Ombrix::Engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

struct PlatformState {
    bool initialized = false;
    bool headless = true;
    // The headless renderer draws into this surface, so the renderer must be destroyed first. Both
    // stay null in a windowed run.
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;  // the headless one; a window owns its own
    // Together with finger, names the one touch that acts as the pointer; finger means nothing
    // while this is false.
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    bool quitSent = false;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// Closing the last window makes SDL send both a window close and SDL_QUIT; the flag lets the
// application hear of it once. Init clears it.
void RequestQuit() {
    auto& s = State();
    if (s.quitSent) return;
    s.quitSent = true;
    Engine::SendApplicationQuit();
    Engine::Quit();
}

// Drivers that show nothing; SDL picks "offscreen" by itself when there is no display.
bool ShowsNothing(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// For failures before a window, surface or renderer exists. SDL_Quit runs only when no subsystem
// is left, so one started elsewhere, such as audio, keeps working.
void Fail(const std::string& message) {
    Log::Error(message);
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
}  // namespace

bool Platform::Init(const EngineOptions& options) {
    auto& s = State();
    // A second Init starts over; without this the old surface and renderer would be lost when the
    // state is cleared below.
    if (s.initialized) Shutdown();
    s = PlatformState{};
    s.headless = options.headless;
    if (options.headless) {
        // Override priority also beats the SDL_VIDEODRIVER environment variable, so a headless run
        // stays headless on any machine.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
        // Hints outlast a shutdown; a windowed run after a headless one in the same process would
        // otherwise still get the dummy drivers.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    }
    const char* noDisplay = "No display to open a window on; run with --headless, or set DISPLAY";
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Fail(options.headless ? std::string("Cannot start SDL: ") + SDL_GetError()
                              : std::string(noDisplay) + " (" + SDL_GetError() + ")");
        return false;
    }
    // SDL can start successfully on a driver without a display, so success alone does not prove
    // that a window will be seen.
    if (!options.headless && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        Fail(std::string(noDisplay) + " (SDL video driver '" + (driver ? driver : "none") + "')");
        return false;
    }
    // Text and pictures: a window will want them soon; a headless run loads them when it first draws.
    if (!options.headless) TextImageLibrary::LoadInBackground();

    SDL_Renderer* renderer = nullptr;
    if (options.headless) {
        // An output size of 0 or less falls back to the logical one, for width and height
        // separately: an output of 0 x 900 with a logical 720 x 1280 gives 720 x 900.
        int w = options.outputWidth > 0 ? options.outputWidth : options.logicalWidth;
        int h = options.outputHeight > 0 ? options.outputHeight : options.logicalHeight;
        s.screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (s.screen) s.renderer = SDL_CreateSoftwareRenderer(s.screen);
        renderer = s.renderer;
        if (!renderer) {
            Log::Error(std::string("Cannot make the off-screen renderer: ") + SDL_GetError());
            // Shutdown does not look at the initialized flag, so it also frees a surface whose
            // renderer could not be made.
            Shutdown();
            return false;
        }
    } else {
        std::string error;
        if (!Window::Open(options, error)) {
            Log::Error(error);
            Shutdown();
            return false;
        }
        renderer = Window::renderer();
    }
    // The surface is null for a window.
    RenderDevice::Get().Attach(renderer, s.screen, options.logicalWidth, options.logicalHeight);
    s.initialized = true;
    return true;
}

void Platform::Shutdown() {
    auto& s = State();
    // RenderDevice lets go of the renderer before the window or the code below destroys it. The
    // renderer goes before its surface, and SDL itself last.
    RenderDevice::Get().Detach();
    Window::Close();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.screen) SDL_FreeSurface(s.screen);
    s.renderer = nullptr;
    s.screen = nullptr;
    TextImageLibrary::Quit();
    if (SDL_WasInit(kSubsystems)) SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    s.initialized = false;
}

bool Platform::IsInitialized() {
    return State().initialized;
}

void Platform::PollEvents() {
    auto& s = State();
    if (!s.initialized) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::SendApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Engine::SendApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Engine::SendApplicationPause(false);
                break;
            // Mouse positions come in window coordinates. A finger also makes mouse events; those are
            // skipped so that it counts once.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button of a real mouse is the pointer.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::Inject({e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up,
                               Window::MouseToLogical(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::Inject({PointerEventType::Move, Window::MouseToLogical(e.motion.x, e.motion.y)});
                break;
            // One finger at a time is the pointer.
            case SDL_FINGERDOWN:
                if (s.fingerDown) break;
                s.fingerDown = true;
                s.finger = e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the
                // mouse's window coordinates, hence the separate conversion.
                Input::Inject({PointerEventType::Down, Window::TouchToLogical(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERMOTION:
                if (s.fingerDown && e.tfinger.fingerId == s.finger)
                    Input::Inject({PointerEventType::Move, Window::TouchToLogical(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERUP:
                // Lifting a second finger changes nothing; only the one that went down first ends
                // the press.
                if (!s.fingerDown || e.tfinger.fingerId != s.finger) break;
                s.fingerDown = false;
                Input::Inject({PointerEventType::Up, Window::TouchToLogical(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_KEYDOWN:
                // Key repeat is skipped, so holding Escape counts as one back press. SDLK_AC_BACK
                // is Android's back button.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    Input::InjectBack();
                break;
            default:
                break;
        }
    }
}

void Platform::Present() {
    auto& s = State();
    if (!s.initialized) return;
    if (Window::IsOpen())
        Window::Present();
    else if (s.renderer)
        SDL_RenderPresent(s.renderer);  // runs the queued drawing into the surface
}

}  // namespace Ombrix::Engine
