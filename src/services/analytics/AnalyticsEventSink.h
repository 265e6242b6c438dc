#pragma once

#include <memory>

#include "services/analytics/IAnalytic.h"

namespace Ombrix::Analytics {

// Sends reports to the analytics service once the remote services are ready.
class AnalyticsEventSink : public IAnalytic {
public:
    static constexpr const char* kTag = "[AnalyticsEventSink]";

    bool InitSuccess() const override { return initSuccess_; }
    void SetInitSuccess(bool value) override { initSuccess_ = value; }
    // Waits for the remote services, then turns collection on.
    void Init(const std::vector<std::string>& args) override;
    // Dropped while the remote services are not ready.
    void TrackEvent(const std::string& eventName) override;
    // Held until the remote services are ready.
    void TrackEvent(const std::string& eventName, const AnalyticParams& parameters) override;

private:
    static void Send(const std::string& eventName, const AnalyticParams& parameters);

    bool initSuccess_ = false;
    // Lets a late callback see that the sink is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Ombrix::Analytics
