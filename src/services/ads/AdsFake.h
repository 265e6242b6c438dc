#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"

namespace Ombrix::Engine {
class SceneObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Ombrix::Engine

// An on-screen stand-in for an ad on a machine with no ad service: a title, a countdown of whole real
// seconds and, once the wait is over, a close button labelled "SUCCESSFULLY". A full-screen one mutes the
// game and stops game time while it is up; a banner one does neither. Closing after the wait answers true;
// a rewarded one can be skipped before its wait, which answers false (no reward).
class AdsFake : public Ombrix::Engine::Component {
public:
    using OnClosed = std::function<void(bool)>;
    static constexpr float kDefaultWaitingTime = 5.0f;
    static constexpr float kTimerFontSize = 150.0f;
    static constexpr float kDoneFontSize = 50.0f;
    static constexpr const char* kDoneText = "SUCCESSFULLY";
    // Over the ad-break cover and every screen.
    static constexpr int kSortingOrder = 320;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> titleText;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> timerText;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> closeButton;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> closeText;
    // Shown during the wait of a rewarded placeholder only.
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> skipButton;

    // The full-screen placeholder, or the banner one when `banner` is set (a strip at the bottom).
    static AdsFake* Build(bool banner);

    // Shows the placeholder with its title; `waitingTime` 0 shows the close button at once. `skippable`
    // lets it be closed early, answering false.
    void Show(const std::string& title, float waitingTime, bool skippable, OnClosed onClosed);
    // The close button: answers true when the wait is over, false before it.
    void Close();
    bool IsShowing() const;
    bool WaitOver() const { return waitOver_; }
    bool IsBanner() const { return banner_; }

private:
    static Ombrix::Engine::Routine CountDown(AdsFake* self, int seconds);
    void ShowClose();

    OnClosed onClosed_;
    Ombrix::Engine::RoutineHandle countdown_;
    float previousTimeScale_ = 1.0f;
    bool banner_ = false;
    bool waitOver_ = false;
    bool fullScreenHeld_ = false;
};
