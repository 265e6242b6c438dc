#pragma once

#include <string>

#include "engine/platform/EventLog.h"

namespace Ombrix::Engine {

// The analytics service of the platform. On this platform it keeps each event as a line of
// "analytics.jsonl" in the data folder.
class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Predefined names of the service.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterSuccess = "success";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterValue = "value";

    // While collection is off, events are dropped. On from the start.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    static void LogEvent(const std::string& name, const EventLog::Params& params = {});

    // Collection back on (tests).
    static void Reset();
};

}  // namespace Ombrix::Engine
