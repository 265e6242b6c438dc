#include "services/analytics/ScreenAnalytics.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/analytics/TrackingManager.h"

namespace Ombrix::Analytics {

void ScreenAnalytics::Report(AnalyticID::ButtonID button) const {
    if (TrackingManager* tracking = TrackingManager::Instance())
        tracking->TrackButtonGameScreen(screenID, button);
}

void ScreenAnalytics::Start() {
    // A screen set up after its first activation still reports that opening.
    if (trackingType == TrackingType::Screen && !openReported_) {
        openReported_ = true;
        Report(AnalyticID::ButtonID::open);
    }
    if (trackingType != TrackingType::Button) return;
    if (auto* button = sceneObject()->GetComponent<Engine::UI::Button>())
        clickListener_ = button->onClick.AddListener([this] { Report(buttonID); });
    if (auto* toggle = sceneObject()->GetComponent<Engine::UI::Toggle>())
        toggleListener_ = toggle->onValueChanged.AddListener([this](bool) { Report(buttonID); });
}

void ScreenAnalytics::OnEnable() {
    if (trackingType != TrackingType::Screen) return;
    openReported_ = true;
    Report(AnalyticID::ButtonID::open);
}

void ScreenAnalytics::OnDisable() {
    if (trackingType != TrackingType::Screen || !openReported_) return;
    openReported_ = false;
    Report(AnalyticID::ButtonID::close);
}

void ScreenAnalytics::OnDestroy() {
    if (clickListener_)
        if (auto* button = sceneObject()->GetComponent<Engine::UI::Button>())
            button->onClick.RemoveListener(clickListener_);
    if (toggleListener_)
        if (auto* toggle = sceneObject()->GetComponent<Engine::UI::Toggle>())
            toggle->onValueChanged.RemoveListener(toggleListener_);
}

}  // namespace Ombrix::Analytics
