/*
 * Asks for consent once tuning, player data and screens are ready, through a chain of service
 * callbacks: information update, form, dismissal. The game is held paused only from the moment the
 * form is requested until its dismissal, and the answer reaches the player data in the last step.
 */
#include "services/app/ConsentGate.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Log.h"
#include "engine/platform/ConsentForm.h"
#include "engine/routine/Routine.h"
#include "frame/TimeManager.h"

using namespace Ombrix::Engine;

struct ConsentGateRoutines {
    static Routine WaitThenAsk(ConsentGate* gate) {
        co_await WaitUntil{[] {
            return RemoteTuning::IsRemoteGetDataCompleted() && GameData::allDataLoaded &&
                   GameData::IsInstanceValid() && (!ConsentGate::formReady || ConsentGate::formReady());
        }};
        gate->Ask();
    }
};

bool ConsentGate::FormRequired() {
    if (!RemoteTuning::IsInstanceValid() || !GameData::IsInstanceValid()) return false;
    const auto info = RemoteTuning::Instance()->GetApiInfor();
    return info && info->UseGDPR && !GameData::Instance()->GDPRShowed();
}

bool ConsentGate::CanRequestAds() {
    return ConsentForm::CanRequestAds();
}

void ConsentGate::Start() {
    if (isDuplicate()) return;
    StartRoutine(ConsentGateRoutines::WaitThenAsk(this));
}

void ConsentGate::OnDestroy() {
    // If the gate goes while the form is up, its dismissal finds an empty Ref and does nothing, so
    // the hold has to be released here.
    TimeManager::ReleasePause(this);
}

void ConsentGate::Ask() {
    if (asked_) return;
    // Set before the request and not cleared afterwards, so a failed update is not tried again by
    // this gate.
    asked_ = true;
    ConsentForm::SetRequiredHook(&ConsentGate::FormRequired);
    Ref<ConsentGate> self(this);
    ConsentForm::RequestInfoUpdate([self](const std::optional<std::string>& error) {
        if (ConsentGate* gate = self.Get()) gate->OnConsentInfoUpdated(error);
    });
}

void ConsentGate::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        lastError_ = error;
        Log::Error("Consent information update failed: " + *error);
        return;
    }
    // No form needed: nothing to pause or to store.
    if (ConsentForm::CurrentStatus() != ConsentForm::Status::Required) return;
    formShowing_ = true;
    TimeManager::HoldPause(this);
    Ref<ConsentGate> self(this);
    ConsentForm::LoadAndShowFormIfRequired([self](const std::optional<std::string>& formError) {
        if (ConsentGate* gate = self.Get()) gate->OnDismissed(formError);
    });
}

void ConsentGate::OnDismissed(const std::optional<std::string>& error) {
    formShowing_ = false;
    if (error) {
        lastError_ = error;
        Log::Error("Consent form failed: " + *error);
    }
    // Released ahead of the checks below, so a failed form or a missing answer does not leave the
    // game paused.
    TimeManager::ReleasePause(this);
    const std::optional<bool> answer = ConsentForm::Answered();
    // Without an answer GDPRShowed stays as it was, so FormRequired still holds and a later run
    // can ask again.
    if (!answer || !GameData::IsInstanceValid()) return;
    GameData* data = GameData::Instance();
    data->SetGDPR(*answer);
    data->SetGDPRShowed(true);
    Log::Info(std::string("Consent ") + (*answer ? "accepted" : "declined"));
}
