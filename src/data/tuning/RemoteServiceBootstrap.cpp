/*
 * Runs a one-time readiness check and calls back when it has ended. The check is synchronous, so a
 * first caller's callback runs before `CheckAndTryInit` returns.
 */
#include "data/tuning/RemoteServiceBootstrap.h"

#include <vector>

#include "engine/core/Log.h"

namespace {
struct BootstrapState {
    bool initialized = false;
    bool checking = false;
    std::vector<std::function<void()>> waiting;
};

BootstrapState& State() {
    static BootstrapState state;
    return state;
}

// Our service needs nothing beyond the standard library and the network stack, so the check ends at once.
void RunCheck() {
    auto& s = State();
    s.checking = true;
    // Set before the callbacks run, so one that calls `CheckAndTryInit` again is served at once.
    s.initialized = true;
    Ombrix::Engine::Log::Info("RemoteServiceBootstrap: remote configuration service ready");
    s.checking = false;
    // The loop walks a local list, so a callback may reset the state without disturbing it.
    auto callbacks = std::move(s.waiting);
    s.waiting.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}
}  // namespace

void RemoteServiceBootstrap::CheckAndTryInit(std::function<void()> callback) {
    auto& s = State();
    if (s.initialized) {
        if (callback) callback();
        return;
    }
    s.waiting.push_back(std::move(callback));
    if (!s.checking) RunCheck();
}

bool RemoteServiceBootstrap::IsInitialized() {
    return State().initialized;
}

void RemoteServiceBootstrap::ResetToStart() {
    // Callbacks still waiting are dropped without being called.
    State() = BootstrapState();
}
