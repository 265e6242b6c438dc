/*
 * Holds back the closing of a popup until its animator reports that the clip has ended.
 */
#include "ui/stack/AnimatedPopup.h"

#include "ui/stack/PopupAnimatorController.h"

namespace Ombrix::UIManager {

void AnimatedPopup::Pop() {
    if (closing_) return;
    PopupAnimatorController* animator = popupAnimatorController.Get();
    if (!animator || !isActiveAndEnabled()) {
        BaseUI::Pop();
        return;
    }
    closing_ = true;
    // The callback keeps a Ref, so a popup destroyed during the clip is skipped.
    Engine::Ref<AnimatedPopup> self(this);
    animator->SetEventEndAnimClosePopup([self] {
        if (AnimatedPopup* popup = self.Get()) {
            popup->closing_ = false;
            popup->BaseUI::Pop();
        }
    });
    animator->CloseAnimator();
}

}  // namespace Ombrix::UIManager
