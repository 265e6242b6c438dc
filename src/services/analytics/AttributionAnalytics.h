#pragma once

#include <string>

#include "services/analytics/IAnalytic.h"

namespace Ombrix::Analytics {

// Sends plain events (by token) to the attribution service; parameters are not sent there.
class AttributionAnalytics : public IAnalytic {
public:
    static constexpr const char* kTag = "[AttributionAnalytics]";

    // Event tokens issued by the attribution service.
    static inline std::string Ads_Impression = "k3ad1m";
    static inline std::string Inter_Impression = "p7in2t";
    static inline std::string Reward_Impression = "w5rw9d";

    bool InitSuccess() const override { return initSuccess_; }
    void SetInitSuccess(bool value) override { initSuccess_ = value; }
    // args[0]: the app token. Starts the service in production, quiet, without background sending or
    // buffering, opening deferred deep links.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string&, const AnalyticParams&) override {}

private:
    bool initSuccess_ = false;
};

}  // namespace Ombrix::Analytics
