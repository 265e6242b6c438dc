#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/stack/BaseUI.h"

namespace Ombrix::Engine {
class SceneObject;
namespace UI {
class Button;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Ombrix::Engine
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// Base of the small notices of the app (consent, new version, no network, quit): a card over a dimmed
// screen that opens and closes with the popup animation. A notice that pauses the game takes a pause hold
// while it is up, so overlapping notices give the game back only when the last one is gone.
class NoticePopup : public Ombrix::UIManager::BaseUI {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;

    // What the card's builder made: the card, its title, its message and a place for its picture.
    struct Card {
        Ombrix::Engine::UI::RectTransform* panel = nullptr;
        Ombrix::Engine::UI::Text* title = nullptr;
        Ombrix::Engine::UI::Text* message = nullptr;
        Ombrix::Engine::UI::RectTransform* picture = nullptr;
    };

    Ref<Ombrix::UIManager::PopupAnimatorController> popupAnimatorController;
    Ref<Ombrix::Engine::UI::Text> title, message;
    // Stops game time while the notice is up.
    bool holdsPause = false;

    // Builds the card on `root` (a stretched screen on the top layer) for `popup`; the popup animator is
    // added too.
    static Card BuildCard(Ombrix::Engine::SceneObject& root, NoticePopup& popup, const std::string& titleTerm,
                          const std::string& messageTerm, float height = 900.0f);
    // A pill button on the card's bottom row; `x` is its centre's offset.
    static Ombrix::Engine::UI::Button* CardButton(const Card& card, const std::string& name, float x,
                                                  float width, const std::string& term, bool primary);

    // Plays the close animation, then hides the notice; once.
    void Close();
    bool isClosing() const { return closing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Right after the notice is hidden.
    virtual void Closed() {}

private:
    void Hide();
    bool closing_ = false;
};
