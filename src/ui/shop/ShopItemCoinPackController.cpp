/*
 * Runs the free coin slot from tap to payout. SetupStart wires the button and draws the slot, and
 * UpdateUI copies the tuning and the day's view count into fields. FreeClick judges a tap by those
 * fields, so it calls UpdateUI first. A tap that passes raises waitingForAd_ and shows a rewarded
 * ad, whose answer lowers the flag, counts the view, pays the coins and redraws the slot.
 */
#include "ui/shop/ShopItemCoinPackController.h"

#include <string>

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/effects/AddItemEffectManager.h"
#include "services/ads/API.h"
#include "services/analytics/TrackingManager.h"
#include "ui/shop/ShopPopup.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Analytics::AnalyticID;

void ShopItemCoinPackController::SetupStart() {
    if (UI::Button* b = freeBtn.Get()) {
        b->sceneObject()->SetActive(true);
        b->onClick.AddListener([this] { FreeClick(); });
    }
    UpdateUI();
}

void ShopItemCoinPackController::UpdateUI() {
    // Without a tuning instance the record read at Start stays in use; with no record at all the
    // amount becomes 0.
    if (RemoteTuning* tuning = RemoteTuning::TryInstance()) iapConfig = tuning->GetIAPConfig();
    coinAdsAmount = iapConfig ? iapConfig->CoinAdsAmount : 0;
    GameData* data = GameData::TryInstance();
    // Comes before the count is read, or a shop left open past the day's change would show the old
    // day's views.
    if (data) data->RefreshAdDay();
    // Missing game data counts as no views left and not unlimited, so the button greys and a tap
    // gives the toast.
    numberOfTimesWatchAdsCoinRemainning = data ? data->NumberOfTimesWatchAdsCoinRemainning() : 0;
    isWatchAdsCoinUnlimited = data && data->IsWatchAdsCoinUnlimited();
    if (UI::Text* t = coinValueTxt.Get()) t->text = std::to_string(coinAdsAmount);
    if (UI::Text* t = freeTxt.Get())
        t->text = isWatchAdsCoinUnlimited
                      ? Localization::Translate("FREE")
                      : Localization::Translate(
                            "FREE VALUE", {{"VALUE", std::to_string(numberOfTimesWatchAdsCoinRemainning)}});
    // Only the look changes; the button stays pressable so that a tap can explain itself with the
    // toast.
    if (UI::Image* image = freeBtnImage.Get())
        image->grayscale = !isWatchAdsCoinUnlimited && numberOfTimesWatchAdsCoinRemainning <= 0;
}

void ShopItemCoinPackController::FreeClick() {
    ShopPopup* shop = sceneObject()->GetComponentInParent<ShopPopup>();
    if (waitingForAd_ || (shop && shop->isClosing())) return;
    GameData* data = GameData::TryInstance();
    UpdateUI();
    if (!isWatchAdsCoinUnlimited && numberOfTimesWatchAdsCoinRemainning <= 0) {
        EventDispatcherExtension::PostEvent(this, EventID::ShowToast, std::string(kOutOfAds));
        return;
    }
    API* api = API::TryInstance();
    if (!api || !data) return;
    waitingForAd_ = true;
    // The ad can outlast the slot, so the callback holds a Ref and looks the slot up again when
    // the answer comes.
    Ref<ShopItemCoinPackController> self(this);
    api->ShowReward(
        [self](bool success) {
            ShopItemCoinPackController* slot = self.Get();
            if (slot) slot->waitingForAd_ = false;
            if (!success || !slot) return;
            GameData* d = GameData::TryInstance();
            if (!d) return;
            // Views are counted only while a limit applies, and only after a successful ad.
            if (!d->IsWatchAdsCoinUnlimited())
                d->SetNumberOfTimesWatchAdsCoin(d->NumberOfTimesWatchAdsCoin() + 1);
            const int32_t amount = slot->coinAdsAmount;
            if (AddItemEffectManager* effects = AddItemEffectManager::TryInstance()) {
                Vector3 from = slot->freeBtn ? slot->freeBtn->transform()->position() : Vector3::Zero();
                effects->ShowItemsUIWithStartPos(ItemResourceType::Coin, from, amount);
            } else {
                // With no effects manager to take the coins, they go straight into the game data.
                d->AddCurrency(ItemResourceType::Coin, amount);
            }
            if (auto* t = Ombrix::Analytics::TrackingManager::TryInstance())
                t->TrackGameEconomy("Coin", amount, AnalyticID::GameEconomyState::earn,
                                    AnalyticID::LocationTracking::coin_ads_shop);
            slot->UpdateUI();
        },
        AnalyticID::LocationTracking::coin_ads_shop);
}
