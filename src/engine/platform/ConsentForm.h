#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Ombrix::Engine {

// The privacy-consent service: it learns whether this device needs the player's consent, loads and shows
// its form, and says whether ads may be requested. A desktop has no such service: there this stand-in asks
// the game whether consent is needed (the required hook) and shows the game's own form (the presenter),
// which answers accept or decline once. Every callback runs once, on the main thread, before the call that
// started it returns, except the dismissal of a shown form, which comes when the presenter answers.
class ConsentForm {
public:
    enum class Status { Unknown, Required, NotRequired, Obtained };
    // Empty on success, else the error's message.
    using Done = std::function<void(const std::optional<std::string>& error)>;
    using Answer = std::function<void(bool accepted)>;
    // Shows the form that will call `answer` once; false when it cannot be shown now.
    using Presenter = std::function<bool(Answer answer)>;

    // Whether this device needs consent (desktop); unset counts as not needed.
    static void SetRequiredHook(std::function<bool()> required);
    // Shows the form; nothing set means the form cannot be loaded (a form error).
    static void SetPresenter(Presenter presenter);

    // The consent-information update; Status() is known after it.
    static void RequestInfoUpdate(Done done);
    // Shows the form when consent is required, then `dismissed`; at once (no error) when it is not.
    static void LoadAndShowFormIfRequired(Done dismissed);
    static Status CurrentStatus();
    static bool IsFormShowing();
    // Consent given, or none needed; a declined form still allows non-personalised ads.
    static bool CanRequestAds();
    // The player's answer of this run, once the form was answered.
    static std::optional<bool> Answered();

    // Tests: the next update or form fails with `message`.
    static void FailNextUpdate(std::string message);
    static void FailNextForm(std::string message);
    static void Reset();
};

}  // namespace Ombrix::Engine
