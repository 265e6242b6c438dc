/*
 * Runs the splash as two routines started side by side: one steps the label's text, the other
 * waits for start-up, loads the game scene and then activates it. They do not wait for each other
 * and share just the label, which the second hides at the end. Both count real time, so the time
 * scale does not change their pace. A missing label, character or loader is skipped and the
 * sequence still runs to its end.
 */
#include "app/SplashSceneManager.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SceneLoadManager.h"
#include "services/ads/API.h"

using namespace Ombrix::Engine;

void SplashSceneManager::Start() {
    // A second copy must not start the routines, or the game scene would be loaded twice.
    if (isDuplicate()) return;
    // Headless runs let the tuning fetch (started when the managers woke) end before simulated time runs,
    // so a run does not depend on the network's speed.
    if (Engine::IsHeadless()) RemoteConfig::Get().WaitForPendingFetch();
    StartRoutine(TextAnimation(this));
    StartRoutine(SplashSequence(this));
}

bool SplashSceneManager::StartUpDone() {
    return GameData::allDataLoaded && API::apiStarted && RemoteTuning::IsRemoteGetDataCompleted();
}

// With three dots and steps of 0.4 s, the dots appear at 0.4, 0.8 and 1.2 s and the ready text at
// 1.6 s.
Routine SplashSceneManager::TextAnimation(SplashSceneManager* self) {
    self->SetLabel(self->loadingStartText);
    const std::string add = self->loadingAddText;
    for (size_t i = 1; i <= add.size(); ++i) {
        co_await WaitForSecondsRealtime{kTextStepSeconds};
        self->SetLabel(self->loadingDotsText, add.substr(0, i));
    }
    co_await WaitForSecondsRealtime{kTextStepSeconds};
    self->SetLabel(self->loadingReadyText);
}

Routine SplashSceneManager::SplashSequence(SplashSceneManager* self) {
    float elapsed = 0.0f;
    // Start-up that is already done skips the loop without losing a frame. When the limit is
    // reached the splash goes on with whatever has come in; at the default of 1 s, activation
    // comes about 3.5 s after the start at the latest.
    while (!StartUpDone() && elapsed < self->maxTimeWaitLoadSceneStart) {
        co_await NextFrame{};
        elapsed += Time::unscaledDeltaTime;
    }
    self->SetCharacterAnimation("idle", true);
    if (SceneLoadManager* loader = SceneLoadManager::Instance())
        loader->LoadSceneWithName(SceneLoadManager::nameSceneGamePlay, false, LoadSceneMode::Single, false,
                                  0.0f);
    co_await WaitForSecondsRealtime{kLoadSeconds};
    self->SetCharacterAnimation("ready", false);
    co_await WaitForSecondsRealtime{kReadySeconds};
    if (UI::Text* label = self->loadingText.Get()) label->sceneObject()->SetActive(false);
    if (SceneLoadManager* loader = SceneLoadManager::Instance())
        loader->SetActiveScene(SceneLoadManager::nameSceneGamePlay);
}

UI::Localize* SplashSceneManager::Label() const {
    UI::Text* label = loadingText.Get();
    if (!label) return nullptr;
    UI::Localize* localize = label->sceneObject()->GetComponent<UI::Localize>();
    // Adds the component when the label lacks one, so callers get null only when the label itself
    // is gone.
    return localize ? localize : label->sceneObject()->AddComponent<UI::Localize>();
}

void SplashSceneManager::SetLabel(const std::string& term, const std::string& dots) {
    UI::Localize* localize = Label();
    if (!localize) return;
    // The value goes in before the term, so the new text is built with the current dots. Calls
    // without dots clear those of an earlier step.
    localize->SetParameter("VALUE", dots);
    localize->SetTerm(term);
}

void SplashSceneManager::SetCharacterAnimation(const std::string& name, bool loop) {
    SkeletonGraphic* character = skeletonGraphic.Get();
    // The state is touched only on a valid skeleton, and the name is checked first, so an unknown
    // animation leaves the current one playing.
    if (!character || !character->valid()) return;
    if (!character->HasAnimation(name)) {
        Log::Warning(name + " is null");
        return;
    }
    // Both calls use track 0: the first replaces what is playing there, and the queued "idle"
    // follows once a one-off has ended.
    character->state()->SetAnimation(0, name, loop);
    // After a one-off animation the character goes on breathing.
    if (!loop && character->HasAnimation("idle")) character->state()->AddAnimation(0, "idle", true, 0.0f);
}
