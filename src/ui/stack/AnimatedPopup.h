#pragma once

#include "engine/core/Ref.h"
#include "ui/stack/BaseUI.h"

namespace Ombrix::UIManager {

class PopupAnimatorController;

// A popup that leaves with its close animation: Pop plays the clip and hands the popup back when the clip
// ends (at once when there is no animator or the popup is not active). A Pop while the clip plays does
// nothing, so a second tap cannot close it twice.
class AnimatedPopup : public BaseUI {
public:
    Engine::Ref<PopupAnimatorController> popupAnimatorController;

    void Pop() override;
    bool isClosing() const { return closing_; }

protected:
    bool closing_ = false;
};

}  // namespace Ombrix::UIManager
