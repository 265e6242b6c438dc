#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/EventLog.h"

namespace Ombrix::Analytics {

// A parameter value as the sinks receive it.
using AnalyticValue = Engine::EventLog::Value;
// Parameters in the order they were added.
using AnalyticParams = Engine::EventLog::Params;

// One destination of reports.
class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool) {}
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticParams& parameters) = 0;
    virtual void ApplicationOnPause(bool) {}
};

}  // namespace Ombrix::Analytics
