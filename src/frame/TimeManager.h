#pragma once

#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

// Turns the pause and continue events into the game-wide time scale.
class TimeManager : public Ombrix::SingletonComponent<TimeManager> {
public:
    static inline bool isPause = false;
    // The fixed physics step as read when the component started.
    float startFixedDeltaTime = 0.02f;

    // Sets the engine's time scale and logs it.
    void SetTimeScale(float value);
    // Pausing stops game time; continuing runs it at normal speed.
    void SetPause(bool value);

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
};
