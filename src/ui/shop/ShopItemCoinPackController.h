#pragma once

#include <cstdint>

#include "ui/shop/ShopItemSlotBase.h"

namespace Ombrix::Engine::UI {
class Button;
class Image;
}  // namespace Ombrix::Engine::UI

// The shop's free coin slot: a rewarded ad pays `coinAdsAmount` coins, a tuned number of times a day (no
// limit when the tuning's limit is 0 or less). The button reads the views left and greys out at none.
class ShopItemCoinPackController : public ShopItemSlotBase {
public:
    static constexpr const char* kOutOfAds = "Out of orders for today";

    bool isAds = true;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> freeBtn;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> freeBtnImage;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> freeTxt;
    int32_t numberOfTimesWatchAdsCoinRemainning = 0;
    bool isWatchAdsCoinUnlimited = false;
    int32_t coinAdsAmount = 0;

    void SetupStart() override;
    // Reads the tuning and today's views again and redraws the slot.
    void UpdateUI() override;
    void FreeClick();
    // A new show of the shop: a video that never answered no longer blocks the button.
    void Reset() { waitingForAd_ = false; }

private:
    bool waitingForAd_ = false;
};
