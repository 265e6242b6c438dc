/*
 * Runs the consent flow as a small state machine over one shared state. RequestInfoUpdate sets the
 * status from the required hook, and LoadAndShowFormIfRequired acts on that status, so the update
 * has to come first for a form to appear. The presenter's answer then moves the status to
 * Obtained.
 */
#include "engine/platform/ConsentForm.h"

#include <memory>
#include <utility>

namespace Ombrix::Engine {

namespace {

struct ConsentState {
    std::function<bool()> required;
    ConsentForm::Presenter presenter;
    ConsentForm::Status status = ConsentForm::Status::Unknown;
    std::optional<bool> answer;
    std::optional<std::string> updateFailure, formFailure;
    bool showing = false;
    // Bumped by Reset, so that a form answered after it changes nothing.
    int generation = 0;
};

ConsentState& State() {
    static ConsentState state;
    return state;
}

}  // namespace

void ConsentForm::SetRequiredHook(std::function<bool()> required) {
    State().required = std::move(required);
}

void ConsentForm::SetPresenter(Presenter presenter) {
    State().presenter = std::move(presenter);
}

void ConsentForm::RequestInfoUpdate(Done done) {
    ConsentState& s = State();
    // Taking the injected failure clears it, so it hits one update only. A failed update leaves
    // the status as it was.
    std::optional<std::string> error = std::exchange(s.updateFailure, std::nullopt);
    if (!error) {
        const bool required = s.required && s.required();
        // An obtained consent survives an update that finds nothing required, but a hook that
        // returns true moves it back to Required and the form can be shown again.
        if (s.status != Status::Obtained || required)
            s.status = required ? Status::Required : Status::NotRequired;
    }
    if (done) done(error);
}

void ConsentForm::LoadAndShowFormIfRequired(Done dismissed) {
    ConsentState& s = State();
    if (s.status != Status::Required) {
        if (dismissed) dismissed(std::nullopt);
        return;
    }
    // Reached only while consent is required, so an injected form failure stays pending through
    // calls that need no form.
    if (std::optional<std::string> error = std::exchange(s.formFailure, std::nullopt)) {
        if (dismissed) dismissed(error);
        return;
    }
    if (!s.presenter) {
        if (dismissed) dismissed(std::string("the consent form could not be loaded"));
        return;
    }
    if (s.showing) {
        if (dismissed) dismissed(std::string("the consent form is already showing"));
        return;
    }
    s.showing = true;
    const int generation = s.generation;
    // Shared with the answer callback, which can outlive this call; it lets whichever side
    // finishes first keep the other from calling `dismissed` again.
    auto answered = std::make_shared<bool>(false);
    const bool shown = s.presenter([generation, answered, dismissed](bool accepted) {
        ConsentState& now = State();
        // A repeated answer is dropped, and so is one from before a Reset: a form shown at
        // generation 0 finds 1 afterwards, and its `dismissed` is not called.
        if (*answered || now.generation != generation) return;
        *answered = true;
        now.showing = false;
        now.answer = accepted;
        // A declined form ends as Obtained as well; only `answer` tells the two apart.
        now.status = Status::Obtained;
        if (dismissed) dismissed(std::nullopt);
    });
    // The presenter may answer before it returns, in which case `dismissed` has already run and a
    // false result is ignored.
    if (!shown && !*answered) {
        *answered = true;
        State().showing = false;
        if (dismissed) dismissed(std::string("the consent form could not be shown"));
    }
}

ConsentForm::Status ConsentForm::CurrentStatus() {
    return State().status;
}

bool ConsentForm::IsFormShowing() {
    return State().showing;
}

bool ConsentForm::CanRequestAds() {
    const Status status = State().status;
    return status == Status::Obtained || status == Status::NotRequired;
}

std::optional<bool> ConsentForm::Answered() {
    return State().answer;
}

void ConsentForm::FailNextUpdate(std::string message) {
    State().updateFailure = std::move(message);
}

void ConsentForm::FailNextForm(std::string message) {
    State().formFailure = std::move(message);
}

void ConsentForm::Reset() {
    ConsentState& s = State();
    // Carried across the wipe; restarting from 0 would let an old form's answer match again.
    const int generation = s.generation + 1;
    s = ConsentState{};
    s.generation = generation;
}

}  // namespace Ombrix::Engine
