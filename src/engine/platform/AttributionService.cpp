/*
 * Appends attribution events to a local event log once the service has been started. One
 * function-local state holds the started flag, the accepted configuration and the log. Start has
 * to succeed before the tracking calls write anything, and Reset swaps the whole state for a new
 * one.
 */
#include "engine/platform/AttributionService.h"

#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
struct ServiceState {
    bool started = false;
    AttributionService::Config config;
    EventLog log{AttributionService::kFileName};
};
ServiceState& State() {
    static ServiceState state;
    return state;
}
}  // namespace

void AttributionService::Start(const Config& config) {
    ServiceState& s = State();
    if (s.started) return;
    // Checked before any state changes, so a refused start leaves the service stopped and a later
    // Start with a token can still succeed.
    if (config.appToken.empty()) {
        Log::Warning("AttributionService: no app token; not started");
        return;
    }
    s.config = config;
    s.started = true;
    // Suppress silences this line only; the missing-token warning above is logged at every level.
    if (config.logLevel != LogLevel::Suppress)
        Log::Info("AttributionService: started (" +
                  std::string(config.environment == Environment::Production ? "production" : "sandbox") +
                  ")");
}

bool AttributionService::IsStarted() {
    return State().started;
}

const AttributionService::Config& AttributionService::CurrentConfig() {
    return State().config;
}

void AttributionService::TrackEvent(const std::string& eventToken) {
    if (!State().started) return;
    State().log.Append(eventToken);
}

void AttributionService::TrackAdRevenue(const std::string& source, double revenue,
                                        const std::string& currency, const std::string& network,
                                        const std::string& adUnit, const std::string& placement) {
    if (!State().started) return;
    State().log.Append("ad_revenue", {{"source", source},
                                      {"revenue", revenue},
                                      {"currency", currency},
                                      {"network", network},
                                      {"ad_unit", adUnit},
                                      {"placement", placement}});
}

void AttributionService::Reset() {
    // The configuration goes back to its defaults too, and a reference obtained earlier from
    // CurrentConfig then shows those defaults.
    State() = ServiceState();
}

}  // namespace Ombrix::Engine
