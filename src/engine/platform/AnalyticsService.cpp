/*
 * Appends events to an EventLog while one process-wide flag allows it; Reset replaces both flag
 * and log object.
 */
#include "engine/platform/AnalyticsService.h"

namespace Ombrix::Engine {

namespace {
struct ServiceState {
    bool collecting = true;
    EventLog log{AnalyticsService::kFileName};
};
ServiceState& State() {
    static ServiceState state;
    return state;
}
}  // namespace

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    State().collecting = enabled;
}

bool AnalyticsService::AnalyticsCollectionEnabled() {
    return State().collecting;
}

void AnalyticsService::LogEvent(const std::string& name, const EventLog::Params& params) {
    // Decided when the event is logged: one dropped here does not appear once collection is back
    // on.
    if (!State().collecting) return;
    State().log.Append(name, params);
}

void AnalyticsService::Reset() {
    State() = ServiceState();
}

}  // namespace Ombrix::Engine
