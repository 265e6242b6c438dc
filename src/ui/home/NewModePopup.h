#pragma once

#include "engine/core/Ref.h"
#include "ui/stack/BaseUI.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
}
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// Invites a player of endless mode to try level mode. Its two close buttons (the dim background and the
// cross) close it; the next-mode button switches to level mode and starts its game.
class NewModePopup : public Ombrix::UIManager::BaseUI {
public:
    Ombrix::Engine::Ref<Ombrix::UIManager::PopupAnimatorController> popupAnimatorController;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> closeBGBtn, closeBtn, nextModeBtn;

    // Builds the popup onto a fresh object (the prefab "UI/NewModePopup").
    static void Build(Ombrix::Engine::SceneObject& root);

    void NextModeClick();
    // Plays the close animation, then hides the popup.
    void Pop() override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool closing_ = false;
};
