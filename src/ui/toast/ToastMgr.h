#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

namespace Ombrix::Engine {
class SceneObject;
namespace UI {
class RectTransform;
}
}  // namespace Ombrix::Engine

class ToastDisplayItemController;

// Shows the toasts asked for on the bus (EventID::ShowToast: a term, then an optional "VALUE"), each in a
// toast item that is reused once it has hidden itself. Items are never destroyed.
class ToastMgr : public Ombrix::SingletonComponent<ToastMgr> {
public:
    // Canvas order above every screen.
    static constexpr int kSortingOrder = 200;
    // Height of the toasts on the screen, as a fraction from the bottom.
    static constexpr float kScreenHeight = 0.16f;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> posSpawnToast;
    std::vector<Ombrix::Engine::Ref<ToastDisplayItemController>> listToastDisplayItem;

    // A canvas of its own at the root of the active scene, with the manager on it.
    static ToastMgr* Create();

    void Show(const std::vector<std::string>& texts);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowToastEventRegisterListener(Ombrix::Engine::Component* sender,
                                        const Ombrix::EventPayload* payload);
    ToastDisplayItemController* FreeItem();
};
