#pragma once

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "ui/skins/SkinShopSlotController.h"
#include "ui/stack/AnimatedPopup.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// The skin shop, opened from home: one card per theme; choosing an owned skin wears it at once, choosing
// another previews it (grey, with a lock) with its price and the level that unlocks it; the buy button
// sells it for coins.
class SkinPopup : public Ombrix::UIManager::AnimatedPopup {
public:
    static void Build(Ombrix::Engine::SceneObject& root);

    std::vector<Ombrix::Engine::Ref<SkinShopSlotController>> listSkinSlotController;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> parrentSlot;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic> mascotSkeleton;
    std::vector<Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic>> listSkeletonFruit;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> lockObj;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> infoUnlockText;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> btnBuyWithCoin, closeBtn;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> btnBuyWithCoinImg;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> txtPriceCoin, coinText;
    int price = 0;
    Ombrix::Engine::Ref<SkinShopSlotController> skinSlotSelect;

    void ClickSkin(SkinShopSlotController* slot);
    void BuyClick();
    void RefreshBuyButton();

    void UpdateDataListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*) { RefreshBuyButton(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One theme's card in the list, at grid place `index`.
    static SkinShopSlotController* BuildSlot(Ombrix::Engine::UI::RectTransform* parent, int index);
    void MakeSlots();
    void RefreshSlots();
    void DressPreview();
};
