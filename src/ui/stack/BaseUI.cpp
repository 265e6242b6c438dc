/*
 * Gives screens their default closing, naming and state queries; closing goes through the canvas
 * manager when there is one and otherwise only hides the object.
 */
#include "ui/stack/BaseUI.h"

#include "engine/core/SceneObject.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PopupAnimatorController.h"

namespace Ombrix::UIManager {

void BaseUI::Init(const UIArgs&) {}

void BaseUI::Pop() {
    if (CanvasManager::IsInstanceValid()) {
        CanvasManager::Instance()->Pop(this);
        return;
    }
    // A screen living without a manager (a test, a preview) just hides.
    sceneObject()->SetActive(false);
}

std::string BaseUI::ViewName() const {
    return eUINameToString(uiName);
}

bool BaseUI::IsOpening() const {
    // A screen without an animator never counts as opening here.
    const auto* animator = sceneObject() ? sceneObject()->GetComponent<PopupAnimatorController>() : nullptr;
    return animator && animator->state() == PopupAnimatorController::State::Opening;
}

bool BaseUI::IsShowing() const {
    return sceneObject() && sceneObject()->activeSelf();
}

}  // namespace Ombrix::UIManager
