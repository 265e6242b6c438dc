#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"

namespace Ombrix::Engine {
class SkeletonGraphic;
}
namespace Ombrix::Engine::UI {
class Localize;
class Text;
}  // namespace Ombrix::Engine::UI

// The splash screen: the character and the loading label animate while the player data, the ads start-up
// and remote tuning come in; then the game scene loads in the background and activates 2.5 s later.
class SplashSceneManager : public Ombrix::SingletonComponent<SplashSceneManager> {
public:
    // Real seconds between two steps of the label.
    static constexpr float kTextStepSeconds = 0.4f;
    // Real seconds from the start of the game scene's load to the "ready" animation, and from there to
    // the activation.
    static constexpr float kLoadSeconds = 2.0f;
    static constexpr float kReadySeconds = 0.5f;

    // The label; its Localize (on the same object) shows the terms below.
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> loadingText;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic> skeletonGraphic;
    // Terms: the first text, the one with the dots as its VALUE, and the last.
    std::string loadingStartText = "Loading";
    std::string loadingDotsText = "LoadingDots";
    std::string loadingReadyText = "READY";
    // Appended one character at a time.
    std::string loadingAddText = "...";
    // The longest real time the splash waits for start-up before it moves on.
    float maxTimeWaitLoadSceneStart = 1.0f;

    void Start() override;

private:
    static Ombrix::Engine::Routine TextAnimation(SplashSceneManager* self);
    static Ombrix::Engine::Routine SplashSequence(SplashSceneManager* self);
    // Data, ads start-up and remote tuning are all in.
    static bool StartUpDone();
    void SetLabel(const std::string& term, const std::string& dots = {});
    void SetCharacterAnimation(const std::string& name, bool loop);
    Ombrix::Engine::UI::Localize* Label() const;
};
