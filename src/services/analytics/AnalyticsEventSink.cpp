/*
 * Gates event reports on RemoteServiceBootstrap: Init and the overload with parameters hand it a
 * callback, while the plain overload only asks whether it is ready. Events with parameters go
 * through the static Send, which logs one line per parameter and then reports the event once.
 */
#include "services/analytics/AnalyticsEventSink.h"

#include "data/tuning/RemoteServiceBootstrap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"

namespace Ombrix::Analytics {

namespace {
std::string TextOf(const AnalyticValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
    return Engine::FormatText("{0}", std::get<double>(value));
}
}  // namespace

void AnalyticsEventSink::Init(const std::vector<std::string>&) {
    // A weak copy, because a shared one would keep the flag alive and hide the sink's destruction
    // from the callback.
    std::weak_ptr<bool> alive = alive_;
    RemoteServiceBootstrap::CheckAndTryInit([this, alive] {
        if (alive.expired()) return;
        Engine::AnalyticsService::SetAnalyticsCollectionEnabled(true);
        initSuccess_ = true;
        Engine::Log::Info(std::string(kTag) + " initialised");
    });
}

void AnalyticsEventSink::TrackEvent(const std::string& eventName) {
    if (!RemoteServiceBootstrap::IsInitialized()) return;
    Engine::Log::Info(Engine::FormatText("{0} {1}", kTag, eventName));
    Engine::AnalyticsService::LogEvent(eventName);
}

void AnalyticsEventSink::TrackEvent(const std::string& eventName, const AnalyticParams& parameters) {
    if (RemoteServiceBootstrap::IsInitialized()) {
        Send(eventName, parameters);
        return;
    }
    // Captures copies and calls a static method, so this callback touches no member and needs no
    // alive_ check.
    RemoteServiceBootstrap::CheckAndTryInit([eventName, parameters] { Send(eventName, parameters); });
}

void AnalyticsEventSink::Send(const std::string& eventName, const AnalyticParams& parameters) {
    for (const auto& [key, value] : parameters)
        Engine::Log::Info(
            Engine::FormatText("{0} {1} - Parameters: {2}--{3}", kTag, eventName, key, TextOf(value)));
    Engine::AnalyticsService::LogEvent(eventName, parameters);
}

}  // namespace Ombrix::Analytics
