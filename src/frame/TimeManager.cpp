/*
 * Listens for the pause, continue and reset events and turns them into the engine's time scale, by
 * way of SetPause and SetTimeScale. Pause holds come before both: while one is taken, a requested
 * scale is only remembered, and the last release applies it. The holds and the remembered scale
 * are static, so they work without an instance.
 */
#include "frame/TimeManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/EventDispatcherExtension.h"

using Ombrix::EventDispatcherExtension;
using Ombrix::EventPayload;
using Ombrix::Engine::Component;
using Ombrix::Engine::Time;

void TimeManager::SetTimeScale(float value) {
    // If PauseGame arrives during a hold, 0 is remembered, so the release leaves the game paused.
    if (IsPauseHeld()) {
        scaleAfterHolds_ = value;
        Ombrix::Engine::Log::Info(
            Ombrix::Engine::FormatText("Timescale : {0} once the pause holds end", value));
        return;
    }
    Time::timeScale = value;
    Ombrix::Engine::Log::Info(Ombrix::Engine::FormatText("Timescale : {0}", value));
}

void TimeManager::HoldPause(const void* owner) {
    if (!owner || HoldsPause(owner)) return;
    // Only the first hold reads the scale; a second would read the 0 set below and lose the value
    // to restore.
    if (holds_.empty()) scaleAfterHolds_ = Time::timeScale;
    holds_.insert(owner);
    Time::timeScale = 0.0f;
}

void TimeManager::ReleasePause(const void* owner) {
    // With holds A and B, releasing A stops here because B remains; releasing B goes on to restore
    // the scale.
    if (holds_.erase(owner) == 0 || !holds_.empty()) return;
    Time::timeScale = scaleAfterHolds_;
    Ombrix::Engine::Log::Info(Ombrix::Engine::FormatText("Timescale : {0}", scaleAfterHolds_));
}

void TimeManager::ResetHolds() {
    holds_.clear();
    scaleAfterHolds_ = 1.0f;
}

void TimeManager::SetPause(bool value) {
    // The flag follows the request at once, even when a hold defers the scale.
    isPause = value;
    SetTimeScale(value ? 0.0f : 1.0f);
}

void TimeManager::Start() {
    if (isDuplicate()) return;
    startFixedDeltaTime = Time::fixedDeltaTime;
    EventDispatcherExtension::RegisterListener(this, EventID::PauseGame,
                                               &TimeManager::PauseGameEventRegisterListener);
    EventDispatcherExtension::RegisterListener(this, EventID::ContinueGame,
                                               &TimeManager::ContinueGameEventRegisterListener);
    EventDispatcherExtension::RegisterListener(this, EventID::ResetTime,
                                               &TimeManager::ResetTimeEventRegisterListener);
    subscribed_ = true;
}

void TimeManager::OnDestroy() {
    // Only a completed Start sets this flag, so a duplicate that is destroyed does not clear the
    // holds it shares with the registered instance.
    if (!subscribed_) return;
    ResetHolds();
    subscribed_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::PauseGame,
                                             &TimeManager::PauseGameEventRegisterListener);
    EventDispatcherExtension::RemoveListener(this, EventID::ContinueGame,
                                             &TimeManager::ContinueGameEventRegisterListener);
    EventDispatcherExtension::RemoveListener(this, EventID::ResetTime,
                                             &TimeManager::ResetTimeEventRegisterListener);
}

void TimeManager::PauseGameEventRegisterListener(Component*, const EventPayload*) {
    SetPause(true);
}

void TimeManager::ContinueGameEventRegisterListener(Component*, const EventPayload*) {
    SetPause(false);
}

void TimeManager::ResetTimeEventRegisterListener(Component*, const EventPayload*) {
    SetPause(false);
    // The physics step is restored at once, even when a hold delays the scale.
    Time::fixedDeltaTime = startFixedDeltaTime;
}
