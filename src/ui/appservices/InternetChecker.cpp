/*
 * Check starts a probe and sets waiting_; Update then looks each frame until the probe ends and
 * pushes the notice if the network is down.
 */
#include "ui/appservices/InternetChecker.h"

#include "data/tuning/RemoteTuning.h"
#include "engine/routine/Routine.h"
#include "services/app/Reachability.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

namespace {
// The tuning host is known once the tuning is read.
Routine WaitThenCheck(InternetChecker* checker) {
    co_await WaitUntil{
        [] { return RemoteTuning::IsRemoteGetDataCompleted() && CanvasManager::IsInstanceValid(); }};
    checker->Check();
}
}  // namespace

void InternetChecker::Start() {
    // A duplicate never sets started_, so its focus events start no probe either.
    if (isDuplicate()) return;
    started_ = true;
    StartRoutine(WaitThenCheck(this));
}

void InternetChecker::OnApplicationFocus(bool focused) {
    if (focused && started_ && RemoteTuning::IsRemoteGetDataCompleted()) Check();
}

void InternetChecker::Check() {
    Reachability::Check();
    waiting_ = true;
}

void InternetChecker::Update() {
    if (!waiting_ || Reachability::Checking()) return;
    // Cleared before the result is read, so each probe is handled once. The IsShowing test keeps a
    // second notice from stacking on an open one.
    waiting_ = false;
    if (!Reachability::Unreachable()) return;
    CanvasManager* screens = CanvasManager::TryInstance();
    if (screens && !screens->IsShowing(eUIName::InternetPopUp)) screens->Push(eUIName::InternetPopUp);
}
