#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class API;

// The start-up of the ads facade, beside API on its object. When it starts: waits for the player data,
// handles the first-open flag and sets `API::apiStarted`; waits for remote tuning, then listens to the
// push-messaging service and switches the engine log by `ApiInfor.IsEnableDebug`.
class APIStartup : public Ombrix::Engine::Component {
public:
    // Frames per second the app asks for; the window already paces itself at about this rate.
    static constexpr int targetFrameRate = 60;

    // Optional listeners of the push-messaging service, called after API has stored a token.
    static inline std::function<void(const std::string&)> onTokenReceived;
    static inline std::function<void(const std::string&)> onMessageReceived;

    // The messaging handlers are subscribed (remote tuning was in).
    bool messagingSubscribed() const { return tokenSubscription_ != 0; }

    void Start() override;
    void OnDestroy() override;

    // The start-up flags as a new process has them (a second run in one process, tests).
    static void ResetToStart();

private:
    static Ombrix::Engine::Routine WaitDataLoaded();
    static Ombrix::Engine::Routine WaitRemoteData(APIStartup* self);
    void SubscribeMessaging();
    API* Api() const;

    int tokenSubscription_ = 0;
    int messageSubscription_ = 0;
};
