/*
 * Closes a screen by deactivating its scene object; nothing is destroyed here.
 */
#include "ui/BaseUI.h"

#include "engine/core/SceneObject.h"

namespace Ombrix::UIManager {

void BaseUI::Pop() {
    sceneObject()->SetActive(false);
}

}  // namespace Ombrix::UIManager
