#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"
#include "ui/stack/AnimatedPopup.h"

namespace Ombrix::Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// The coin shop: a free coin slot paid by a rewarded ad, a tuned number of times a day (the count starts
// again on a new day). The coins fly to the shop's counter.
class ShopPopup : public Ombrix::SingletonComponent<ShopPopup, Ombrix::UIManager::AnimatedPopup> {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    static constexpr const char* kOutOfAds = "Out of orders for today";

    Ref<Ombrix::Engine::UI::Button> closeBtn, closeBtnBG;
    // The free slot.
    Ref<Ombrix::Engine::UI::Button> freeBtn;
    Ref<Ombrix::Engine::UI::Image> freeBtnImage;
    Ref<Ombrix::Engine::UI::Text> coinValueTxt, freeTxt;
    int32_t numberOfTimesWatchAdsCoinRemainning = 0;
    bool isWatchAdsCoinUnlimited = false;
    int32_t coinAdsAmount = 0;

    static void Build(Ombrix::Engine::SceneObject& root);

    void Init(const Ombrix::UIManager::UIArgs& args) override;
    void FreeClick();
    void UpdateUI();

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool waitingForAd_ = false;
};
