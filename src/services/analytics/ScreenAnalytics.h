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

    // Puts a screen report on `object`: open on each activation, close on each deactivation.
    static ScreenAnalytics* AddScreen(Engine::SceneObject& object, AnalyticID::ScreenID screen);
    // Puts a report of the button (or toggle) on `object`, named as part of `screen`.
    static ScreenAnalytics* AddButton(Engine::SceneObject& object, AnalyticID::ScreenID screen,
                                      AnalyticID::ButtonID button);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Report(AnalyticID::ButtonID button) const;
    // Subscribes once to the button and toggle on the object.
    void Listen();

    bool openReported_ = false;
    int clickListener_ = 0;
    int toggleListener_ = 0;
};

}  // namespace Ombrix::Analytics
