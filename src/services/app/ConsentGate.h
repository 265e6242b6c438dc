#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/SingletonComponent.h"

// Asks for the player's privacy consent once the tuning and the player data are in. The form is needed when
// the tuning's UseGDPR is on and no answer is stored yet; while it is up the game is paused (a pause hold).
// The answer is kept in the player data (GDPR: accepted or declined) and marks the consent as shown
// (GDPRShowed), which is what the ads start-up waits for; a stored answer, declined included, is not asked
// again. A consent service that fails logs the error and pauses nothing.
class ConsentGate : public Ombrix::SingletonComponent<ConsentGate> {
public:
    // Whether the form can be shown now (the game's screens are up); unset counts as ready.
    static inline std::function<bool()> formReady;

    // The form is needed now: UseGDPR on and no answer stored.
    static bool FormRequired();
    // The consent service's answer whether ads may be requested.
    static bool CanRequestAds();

    // The request has been sent (once per run).
    bool asked() const { return asked_; }
    // The form is up and holds the pause.
    bool formShowing() const { return formShowing_; }
    // The last error reported by the consent service, if any.
    const std::optional<std::string>& lastError() const { return lastError_; }

    void Start() override;
    void OnDestroy() override;

private:
    friend struct ConsentGateRoutines;
    void Ask();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void OnDismissed(const std::optional<std::string>& error);

    bool asked_ = false;
    bool formShowing_ = false;
    std::optional<std::string> lastError_;
};
