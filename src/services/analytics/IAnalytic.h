#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Ombrix::Analytics {

// A parameter value as the sinks receive it.
using AnalyticValue = std::variant<std::string, int64_t, double>;
// Parameters in the order they were added.
using AnalyticParams = std::vector<std::pair<std::string, AnalyticValue>>;

// One destination of reports.
class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticParams& parameters) = 0;
    virtual void ApplicationOnPause(bool) {}
};

}  // namespace Ombrix::Analytics
