#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"
#include "ui/shop/ShopItemCoinPackController.h"
#include "ui/stack/AnimatedPopup.h"

namespace Ombrix::Engine::UI {
class Button;
}
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// The coin shop: a free coin slot paid by a rewarded ad, a tuned number of times a day (the count starts
// again on a new day). The coins fly to the shop's counter.
class ShopPopup : public Ombrix::SingletonComponent<ShopPopup, Ombrix::UIManager::AnimatedPopup> {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    static constexpr const char* kOutOfAds = ShopItemCoinPackController::kOutOfAds;

    Ref<Ombrix::Engine::UI::Button> closeBtn, closeBtnBG;
    Ref<ShopItemCoinPackController> freeSlot;

    static void Build(Ombrix::Engine::SceneObject& root);

    void Init(const Ombrix::UIManager::UIArgs& args) override;

protected:
    void Start() override;
    void OnEnable() override;
};
