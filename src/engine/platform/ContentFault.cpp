/*
 * Keeps the first fault line in one process-wide state behind a mutex; an empty line stands for no
 * fault, and the log stays switched off from the first raise until the clear.
 */
#include "engine/platform/ContentFault.h"

#include <mutex>

#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
struct FaultState {
    std::mutex mutex;
    std::string message;
    bool logWasEnabled = true;
};

FaultState& State() {
    static FaultState state;
    return state;
}
}  // namespace

void ContentFault::Raise(const std::string& message) {
    FaultState& s = State();
    bool first = false;
    {
        std::lock_guard lock(s.mutex);
        first = s.message.empty();
        // An empty message gets a substitute text, since Raised takes an empty string to mean no
        // fault.
        if (first) s.message = message.empty() ? "Content is damaged" : message;
    }
    // Logged before the switch-off below, so the first fault itself still prints.
    Log::Error(message);
    if (first) {
        s.logWasEnabled = Log::IsEnabled();
        Log::SetEnabled(false);
    }
}

bool ContentFault::Raised() {
    std::lock_guard lock(State().mutex);
    return !State().message.empty();
}

std::string ContentFault::Message() {
    std::lock_guard lock(State().mutex);
    return State().message;
}

void ContentFault::Clear() {
    FaultState& s = State();
    bool restore = false;
    {
        std::lock_guard lock(s.mutex);
        restore = !s.message.empty();
        s.message.clear();
    }
    if (restore) Log::SetEnabled(s.logWasEnabled);
}

}  // namespace Ombrix::Engine
