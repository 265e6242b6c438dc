/*
 * Starts the attribution service with fixed options and the given app token, then forwards event
 * strings to it unchanged.
 */
#include "services/analytics/AttributionAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/AttributionService.h"

namespace Ombrix::Analytics {

using Engine::AttributionService;

void AttributionAnalytics::Init(const std::vector<std::string>& args) {
    AttributionService::Config config;
    // Calling front() on an empty vector is undefined, so an empty list yields an empty token.
    config.appToken = args.empty() ? std::string() : args.front();
    config.environment = AttributionService::Environment::Production;
    config.logLevel = AttributionService::LogLevel::Suppress;
    config.sendInBackground = false;
    config.eventBuffering = false;
    config.launchDeferredDeepLink = true;
    AttributionService::Start(config);
    // Read back right after Start, so the flag follows what the service reports.
    initSuccess_ = AttributionService::IsStarted();
}

void AttributionAnalytics::TrackEvent(const std::string& eventName) {
    AttributionService::TrackEvent(eventName);
    Engine::Log::Info(std::string(kTag) + " " + eventName);
}

}  // namespace Ombrix::Analytics
