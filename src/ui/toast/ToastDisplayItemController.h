#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Ombrix::Engine::UI {
class CanvasGroup;
class Localize;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI

// One toast: a dark rounded pill with a white line of text. ShowToast plays its open animation (fade and
// rise), holds, fades out, then the item deactivates itself and can be reused.
class ToastDisplayItemController : public Ombrix::Engine::Component {
public:
    // Real seconds, so toasts play over a paused game.
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kHoldSeconds = 1.6f;
    static constexpr float kCloseSeconds = 0.35f;
    // The rise of the open animation, canvas units.
    static constexpr float kRise = 40.0f;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::CanvasGroup> animator;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> toastText;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Localize> toastTextLocalize;

    // The item's look, under `parent`, hidden.
    static ToastDisplayItemController* Build(Ombrix::Engine::UI::RectTransform* parent);

    // texts[0]: the term (none: empty text); texts[1]: the "VALUE" of the term.
    void ShowToast(const std::vector<std::string>& texts);
    // Fires the open animation.
    void Open();
    void Disable();

    void OnDisable() override;

private:
    Ombrix::Engine::Sequence sequence_;
};
