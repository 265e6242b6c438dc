#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "ui/stack/BaseUI.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Text;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// A simple popup until the real one is made: a dim background, a panel with a title, a line of text and a
// close button, opening and closing through its PopupAnimatorController. Closing it resumes the game when
// it was opened over play.
class PlaceholderPopup : public Ombrix::UIManager::BaseUI {
public:
    Ombrix::Engine::Ref<Ombrix::UIManager::PopupAnimatorController> animator;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> closeButton;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> title;
    // Set when shown over a game in play.
    bool resumeOnClose = false;

    // Plays the close animation, then hides the popup.
    void Pop() override;
    bool isClosing() const { return closing_; }

protected:
    void Start() override;
    void OnEnable() override;
    // Lays out the popup on `root`, which already holds `popup`.
    static void BuildLayout(Ombrix::Engine::SceneObject& root, PlaceholderPopup& popup,
                            const std::string& title, const std::string& body);

private:
    void Closed();
    bool closing_ = false;
};
