/*
 * Runs two independent waits when the component starts. One ends by setting API::apiStarted, which
 * the facade's own start-up routine polls before it touches the ads; the other subscribes to push
 * messaging once remote tuning is in. The subscription ids are kept so that OnDestroy can release
 * them.
 */
#include "services/ads/APIStartup.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "frame/PushMessaging.h"
#include "services/ads/API.h"

using Ombrix::Engine::Log;
using Ombrix::Engine::Routine;
using Ombrix::Engine::WaitUntil;

void APIStartup::Start() {
    StartRoutine(WaitDataLoaded());
    StartRoutine(WaitRemoteData(this));
}

void APIStartup::OnDestroy() {
    // The token handler captures this object, so it must be gone before the object is.
    PushMessaging::Unsubscribe(tokenSubscription_);
    PushMessaging::Unsubscribe(messageSubscription_);
    tokenSubscription_ = messageSubscription_ = 0;
}

void APIStartup::ResetToStart() {
    API::apiStarted = false;
    API::isFirstOpenTime = false;
}

Routine APIStartup::WaitDataLoaded() {
    co_await WaitUntil{[] { return GameData::allDataLoaded; }};
    // FirstOpen() is true once a first run has been recorded, so isFirstOpenTime is set in the run
    // that records it.
    if (GameData* data = GameData::Instance(); data && !data->FirstOpen()) {
        data->SetFirstOpen(true);
        API::isFirstOpenTime = true;
    }
    // Set last, so code waiting on this flag finds isFirstOpenTime already settled.
    API::apiStarted = true;
}

Routine APIStartup::WaitRemoteData(APIStartup* self) {
    co_await WaitUntil{[] { return RemoteTuning::IsRemoteGetDataCompleted(); }};
    self->SubscribeMessaging();
    if (RemoteTuning::IsInstanceValid()) {
        bool debug = RemoteTuning::Instance()->GetApiInfor()->IsEnableDebug;
        Log::SetEnabled(debug);
    }
}

void APIStartup::SubscribeMessaging() {
    // A nonzero id means the handlers are in place; a second call would register them twice.
    if (tokenSubscription_ != 0) return;
    tokenSubscription_ = PushMessaging::SubscribeTokenReceived([this](const std::string& token) {
        if (API* api = Api()) api->MessagingToken = token;
        Log::Info("Received Registration Token: " + token);
        if (onTokenReceived) onTokenReceived(token);
    });
    messageSubscription_ = PushMessaging::SubscribeMessageReceived([](const std::string& message) {
        Log::Info("Received a new message: " + message);
        if (onMessageReceived) onMessageReceived(message);
    });
}

API* APIStartup::Api() const {
    if (API* own = sceneObject()->GetComponent<API>()) return own;
    return API::TryInstance();
}
