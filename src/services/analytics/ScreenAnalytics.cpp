#include "services/analytics/ScreenAnalytics.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/analytics/TrackingManager.h"

namespace Ombrix::Analytics {

ScreenAnalytics* ScreenAnalytics::AddScreen(Engine::SceneObject& object, AnalyticID::ScreenID screen) {
    auto* report = object.AddComponent<ScreenAnalytics>();
    report->trackingType = TrackingType::Screen;
    report->screenID = screen;
    return report;
}

ScreenAnalytics* ScreenAnalytics::AddButton(Engine::SceneObject& object, AnalyticID::ScreenID screen,
                                            AnalyticID::ButtonID button) {
    auto* report = object.AddComponent<ScreenAnalytics>();
    report->screenID = screen;
    report->buttonID = button;
    // At once: the press is reported before the handlers the screen adds when it starts.
    report->Listen();
    return report;
}

void ScreenAnalytics::Report(AnalyticID::ButtonID button) const {
    if (TrackingManager* tracking = TrackingManager::Instance())
        tracking->TrackButtonGameScreen(screenID, button);
}

void ScreenAnalytics::Awake() {
    // Listening from the first activation puts the press before the handlers added when screens start.
    Listen();
}

void ScreenAnalytics::Start() {
    // A screen set up after its first activation still reports that opening.
    if (trackingType == TrackingType::Screen && !openReported_) {
        openReported_ = true;
        Report(AnalyticID::ButtonID::open);
    }
    // The button type may have been chosen after the component woke.
    Listen();
}

void ScreenAnalytics::Listen() {
    if (trackingType != TrackingType::Button) return;
    if (!clickListener_)
        if (auto* button = sceneObject()->GetComponent<Engine::UI::Button>())
            clickListener_ = button->onClick.AddListener([this] { Report(buttonID); });
    if (!toggleListener_)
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
