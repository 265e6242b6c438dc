/*
 * Waits for the tuning and the screen manager, then asks once whether the store has a newer
 * version and pushes the update notice if so.
 */
#include "ui/appservices/NewVersionChecker.h"

#include "data/tuning/RemoteTuning.h"
#include "engine/routine/Routine.h"
#include "services/ads/API.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

namespace {
Routine WaitThenCheck(NewVersionChecker* checker) {
    co_await WaitUntil{
        [] { return RemoteTuning::IsRemoteGetDataCompleted() && CanvasManager::IsInstanceValid(); }};
    checker->CheckNewVersion();
}
}  // namespace

void NewVersionChecker::Start() {
    if (isDuplicate()) return;
    StartRoutine(WaitThenCheck(this));
}

void NewVersionChecker::CheckNewVersion() {
    if (checked_) return;
    // Set before the question is asked, so a negative answer or a lacking screen manager also uses
    // up the one check.
    checked_ = true;
    if (!API::NewVersionAvailable()) return;
    if (CanvasManager* screens = CanvasManager::TryInstance())
        if (!screens->IsShowing(eUIName::NewVersionUpdatePopup))
            screens->Push(eUIName::NewVersionUpdatePopup);
}
