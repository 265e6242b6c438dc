#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Ombrix::Engine::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Ombrix::Engine::UI

namespace Ombrix::UIManager {

// The open and close animation of a popup, driven like a small state machine with two boolean parameters
// (named by openBool and closeBool). Setting open plays the open clip: the panel scales from 0.8 to 1 with
// an out-back ease while the popup fades in; setting close plays the reverse. Clips run on unscaled time.
// A clip's first frame calls its start event (callback, then the click blocker shows); its last frame
// calls its end event (the blocker hides, then the callback; the close clip then clears both parameters).
//
//   closed --OpenAnimator--> opening --end--> open --CloseAnimator--> closing --end--> closed
//
// A popup that becomes inactive while open is set and close is not is reset to closed, so its next
// OpenAnimator plays the open clip from the start. Clips do not run on an inactive popup.
class PopupAnimatorController : public Engine::Component {
public:
    enum class State { Closed, Opening, Open, Closing };

    std::string openBool = "open";
    std::string closeBool = "close";
    // Full-screen object that swallows touches while a clip plays.
    Engine::Ref<Engine::SceneObject> blockClickObj;
    // The popup's panel: scaled by the clips, shaken by Shake.
    Engine::Ref<Engine::UI::RectTransform> mainContentRect;
    // Faded by the clips; the group on the popup's own object when not set (added if missing).
    Engine::Ref<Engine::UI::CanvasGroup> fadeGroup;
    float openDuration = 0.3f;
    float closeDuration = 0.2f;
    float closedScale = 0.8f;

    std::function<void()> eventStartAnimOpenPopup;
    std::function<void()> eventEndAnimOpenPopup;
    std::function<void()> eventStartAnimClosePopup;
    std::function<void()> eventEndAnimClosePopup;

    // Reset, then open = true and close = false.
    void OpenAnimator();
    // Reset, then close = true and open = false.
    void CloseAnimator();

    void StartEventAnimOpenPopup();
    void EndEventAnimOpenPopup();
    void StartEventAnimClosePopup();
    void EndEventAnimClosePopup();

    void SetEventStartAnimOpenPopup(std::function<void()> callback);
    void SetEventEndAnimOpenPopup(std::function<void()> callback);
    void SetEventStartAnimClosePopup(std::function<void()> callback);
    void SetEventEndAnimClosePopup(std::function<void()> callback);

    // A disabled state machine starts no clip and holds the one playing.
    void SetEnableAnimator(bool value);
    // Stops the panel's tweens, puts it back at anchored (0, 0) and shakes its anchored position.
    void Shake(float duration, Engine::Vector2 strength, int vibratio, float randomness,
               Engine::Ease easeMove);

    // The state machine's parameters by name (false for an unknown name).
    bool GetBool(const std::string& name) const;
    State state() const { return state_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Rebinds: stops the clip and goes back to the closed state with zero elapsed time.
    void ResetAnimator();
    // Starts the clip the parameters ask for.
    void Evaluate();
    void PlayOpen();
    void PlayClose();
    void Pose(float scale, float alpha);
    Engine::UI::CanvasGroup* Group();

    bool open_ = false;
    bool close_ = false;
    bool animatorEnabled_ = true;
    State state_ = State::Closed;
    Engine::Sequence clip_;
};

}  // namespace Ombrix::UIManager
