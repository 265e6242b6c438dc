/*
 * Keeps vibration requests in one process-wide record and drives no motor, so every caller adds to
 * the same list until it is cleared.
 */
#include "engine/audio/Haptics.h"

#include <cstddef>

namespace Ombrix::Engine {

namespace {
struct HapticsState {
    bool initialized = false;
    bool hasVibrator = true;
    std::vector<int> requests;
};

HapticsState& S() {
    static HapticsState state;
    return state;
}

// A long run must not grow the record without bound.
constexpr size_t kMaxRequests = 1024;
}  // namespace

void Haptics::Init() {
    S().initialized = true;
}

bool Haptics::IsInitialized() {
    return S().initialized;
}

bool Haptics::HasVibrator() {
    return S().hasVibrator;
}

void Haptics::SetHasVibrator(bool value) {
    S().hasVibrator = value;
}

void Haptics::Vibrate(int milliseconds) {
    auto& s = S();
    if (!s.hasVibrator || milliseconds <= 0) return;
    // At 1024 entries the oldest one goes before the new one is added, so the size stays at the
    // cap and the order stays oldest first.
    if (s.requests.size() >= kMaxRequests) s.requests.erase(s.requests.begin());
    s.requests.push_back(milliseconds);
}

const std::vector<int>& Haptics::Requests() {
    return S().requests;
}

void Haptics::ClearRequests() {
    S().requests.clear();
}

}  // namespace Ombrix::Engine
