#pragma once

#include <set>

#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

// Turns the pause and continue events into the game-wide time scale. Popups that stop the game while they
// are up (consent, update, no network) take a pause hold each: while any hold is taken the time scale stays
// 0, and the scale asked for meanwhile (or found when the first hold was taken) comes back with the last
// release, whatever the order the holds end in.
class TimeManager : public Ombrix::SingletonComponent<TimeManager> {
public:
    static inline bool isPause = false;
    // The fixed physics step as read when the component started.
    float startFixedDeltaTime = 0.02f;

    // Sets the engine's time scale and logs it.
    void SetTimeScale(float value);
    // Pausing stops game time; continuing runs it at normal speed.
    void SetPause(bool value);

    // Holds are keyed by their owner; taking one twice or releasing one not taken does nothing.
    static void HoldPause(const void* owner);
    static void ReleasePause(const void* owner);
    static bool IsPauseHeld() { return !holds_.empty(); }
    static bool HoldsPause(const void* owner) { return holds_.count(owner) != 0; }
    // The scale that comes back when the last hold ends.
    static float ScaleAfterHolds() { return scaleAfterHolds_; }
    // Tests: no holds.
    static void ResetHolds();

    void Start() override;
    void OnDestroy() override;

private:
    void PauseGameEventRegisterListener(Ombrix::Engine::Component* sender,
                                        const Ombrix::EventPayload* payload);
    void ContinueGameEventRegisterListener(Ombrix::Engine::Component* sender,
                                           const Ombrix::EventPayload* payload);
    void ResetTimeEventRegisterListener(Ombrix::Engine::Component* sender,
                                        const Ombrix::EventPayload* payload);

    bool subscribed_ = false;
    static inline std::set<const void*> holds_;
    static inline float scaleAfterHolds_ = 1.0f;
};
