/*
 * Runs the game's main loop and the start and end of the systems it drives. One shared state holds
 * the options, the quit flag, the fixed-step remainder and the last clock reading. Init fills that
 * state and starts platform and audio, Frame then advances time and calls each system in a set
 * order, and Shutdown tears everything down and may be followed by another Init. RunFrames and
 * RunFor repeat Frame until their limit or a quit request.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace Ombrix::Engine {

namespace {
// A single instance lives for the whole process; Init resets its fields rather than making a new
// one.
struct EngineState {
    bool initialized = false;
    bool quit = false;
    EngineOptions options;
    // Scaled seconds not yet used up by fixed steps, carried from one frame to the next.
    float fixedAccumulator = 0.0f;
    bool audioPending = false;  // a window's sound device, opened after the first frame
    // Read and moved on only when frames follow the real clock; headless and fixed-step runs leave
    // it as Init set it.
    std::chrono::steady_clock::time_point lastFrame;
};

EngineState& State() {
    static EngineState state;
    return state;
}

// Picks the length of the next frame. A long stall, such as a breakpoint, is cut to
// kMaxUnscaledDelta, so the game slows down instead of jumping ahead.
double NextUnscaledDelta() {
    auto& s = State();
    if (s.options.headless || s.options.fixedStep) return Time::kHeadlessFrameSeconds;
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - s.lastFrame).count();
    s.lastFrame = now;
    return std::clamp(dt, 0.0, double(Time::kMaxUnscaledDelta));
}
}  // namespace

bool Engine::Init(const EngineOptions& options) {
    auto& s = State();
    // A second Init starts over, so the old scenes and window go before the options that describe
    // them are replaced.
    if (s.initialized) Shutdown();
    s.options = options;
    s.options.contentReady = nullptr;
    s.quit = false;
    s.fixedAccumulator = 0.0f;
    s.audioPending = false;
    Time::Reset();
    Random::InitState(options.seed);
    Content::SetRoot(options.contentDir);
    ContentFault::Clear();
    // Called through the caller's options, as the stored copy was emptied above.
    if (options.contentReady) options.contentReady();
    // On failure `initialized` stays false, which also keeps a later Shutdown from calling
    // Platform::Shutdown.
    if (options.render && !Platform::Init(options)) return false;
    // Audio never fails the game: without a device it stays silent. A window opens it once its first frame
    // is on screen (or at its first sound, if sooner).
    if (options.headless) {
        AudioDevice::Open(true);
    } else {
        AudioDevice::Close();
        AudioDevice::Prepare();
        s.audioPending = true;
    }
    // Read last, so the time spent starting up does not count towards the first frame.
    s.lastFrame = std::chrono::steady_clock::now();
    s.initialized = true;
    return true;
}

void Engine::Shutdown() {
    auto& s = State();
    // Scenes go first: whatever their destroy callbacks still add to routines, tweens or physics
    // is cleared by the calls that follow.
    SceneManager::UnloadAll();
    RoutineScheduler::Get().Clear();
    TweenManager::Get().Clear();
    PhysicsWorld::Get().Clear();
    RenderSystem::Get().ClearLayers();
    AudioDevice::Close();
    if (s.initialized && s.options.render) Platform::Shutdown();
    s.initialized = false;
    // Comes last so that repeats logged during the teardown are counted too.
    Log::FlushRepeats();
}

bool Engine::IsInitialized() {
    return State().initialized;
}
const EngineOptions& Engine::Options() {
    return State().options;
}
bool Engine::IsHeadless() {
    return State().options.headless;
}

void Engine::Frame() {
    auto& s = State();
    Time::BeginFrame(NextUnscaledDelta());

    // 1. Input.
    if (s.options.render) Platform::PollEvents();
    Input::BeginFrame();

    // 2. Fixed steps on scaled time.
    float frameDelta = Time::deltaTime;
    // With a fixed step of 0.02 s and a frame of 0.05 s, two steps run and about 0.01 s stays for
    // the next frame.
    s.fixedAccumulator += frameDelta;
    int steps = 0;
    while (s.fixedAccumulator >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0.0f) {
        s.fixedAccumulator -= Time::fixedDeltaTime;
        // Counted before the work, so exactly kMaxFixedStepsPerFrame steps run; the one beyond
        // drops the remaining time.
        if (++steps > Time::kMaxFixedStepsPerFrame) {
            s.fixedAccumulator = 0.0f;  // fall behind rather than spiral
            break;
        }
        Time::inFixedStep = true;
        // Code run inside the step reads deltaTime as the step length; the frame's own value is
        // put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        ComponentRegistry::RunFixedUpdates();
        TweenManager::Get().FixedUpdate(Time::fixedDeltaTime);
        PhysicsWorld::Get().Step(Time::fixedDeltaTime);
        PhysicsWorld::Get().DeliverReports();
        Time::EndFixedStep();
        Time::inFixedStep = false;
        // Fixed-step routines resume after physics and its contact reports, so they see the
        // results of this step.
        RoutineScheduler::Get().RunFixedStep();
    }
    Time::deltaTime = frameDelta;
    Time::EndFrame();

    // 3-6. Updates, routines, tweens, late updates.
    ComponentRegistry::RunStarts();
    ComponentRegistry::RunUpdates();
    RoutineScheduler::Get().RunFrame();
    TweenManager::Get().Update(Time::deltaTime, Time::unscaledDeltaTime);
    ComponentRegistry::RunLateUpdates();

    // 7. Background scene loads.
    SceneManager::Update();

    // 8. Draw.
    if (s.options.render && s.options.drawEveryFrame) RenderSystem::Get().DrawFrame();

    // 9. What was destroyed this frame goes.
    SceneManager::FlushDestroyed();
    Input::EndFrame();

    if (s.audioPending) {
        // Cleared before the attempt, so opening is tried here once. A sound played earlier may
        // already have opened the device.
        s.audioPending = false;
        if (!AudioDevice::IsOpen()) AudioDevice::Open(false);
    }
}

void Engine::RunFrames(int count) {
    // Quit is checked between frames: the frame that requests it still finishes, and later calls
    // run nothing until Init clears the flag.
    for (int i = 0; i < count && !State().quit; ++i) Frame();
}

// `seconds` is a point on the game clock, not a duration: RunFor(2) and then RunFor(3) adds about
// one second. The small tolerance stops rounding in the summed frame times from costing an extra
// frame.
void Engine::RunFor(double seconds) {
    while (!State().quit && Time::unscaledTimeAsDouble + 1e-6 < seconds) Frame();
}

void Engine::Quit() {
    State().quit = true;
}
bool Engine::QuitRequested() {
    return State().quit;
}

void Engine::SendApplicationFocus(bool focused) {
    ComponentRegistry::SendApplicationFocus(focused);
}
void Engine::SendApplicationPause(bool paused) {
    ComponentRegistry::SendApplicationPause(paused);
}
void Engine::SendApplicationQuit() {
    ComponentRegistry::SendApplicationQuit();
}

}  // namespace Ombrix::Engine
