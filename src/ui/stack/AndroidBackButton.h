#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Button;
}

namespace Ombrix::UIManager {

// The device back key (Escape on a desktop) on a screen's button: in the frame the key goes down, the
// button is pressed as a tap would, so a button made non-interactable stays so. One press clicks one
// button: of every active back-key component, the one drawn last (the top screen's; within a screen, a panel
// opened over the screen's own close button). A component with no button keeps the key from the screens
// under it: a screen that must be answered (the consent form, the loss) carries one on its root.
class AndroidBackButton : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> button;

    // Adds the component to the button's own object.
    static AndroidBackButton* On(Engine::UI::Button* target);
    // A component that takes the key and presses nothing, on `object`.
    static AndroidBackButton* Sink(Engine::SceneObject& object);
    // The component the back key goes to now, or null.
    static AndroidBackButton* Current();

    bool sink = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Ombrix::UIManager
