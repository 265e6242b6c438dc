#pragma once

#include "engine/core/Component.h"
#include "services/analytics/AnalyticID.h"

namespace Ombrix::Analytics {

// Reports a screen's openings and closings, or the clicks of the button (and changes of the toggle) on
// its object, as "game_screen".
class ScreenAnalytics : public Engine::Component {
public:
    enum class TrackingType { Screen = 0, Button = 1 };

    TrackingType trackingType = TrackingType::Button;
    AnalyticID::ScreenID screenID = AnalyticID::ScreenID::none;
    AnalyticID::ButtonID buttonID = AnalyticID::ButtonID::none;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Report(AnalyticID::ButtonID button) const;

    bool openReported_ = false;
    int clickListener_ = 0;
    int toggleListener_ = 0;
};

}  // namespace Ombrix::Analytics
