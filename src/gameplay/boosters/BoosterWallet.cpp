/*
 * Keeps the rules for using, buying and earning boosters, while the amounts themselves live in
 * GameData. Nothing is stored here, so each call reads the current tuning and the current counts.
 * Spend answers Offer when there is nothing to use, and BuyWithCoins or PayAdReward can then add
 * to the stock. These two also report what was earned, if tracking is present.
 */
#include "gameplay/boosters/BoosterWallet.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "services/analytics/TrackingManager.h"
#include "services/resources/TimeResourceManager.h"

using Ombrix::Analytics::AnalyticID;

namespace {

// Without RemoteTuning a default-built record is returned, so Price and AdReward still have fields
// to read.
std::shared_ptr<ItemBoosterConfig> Config() {
    if (RemoteTuning::IsInstanceValid()) return RemoteTuning::Instance()->GetItemBoosterConfig();
    return std::make_shared<ItemBoosterConfig>();
}

Ombrix::Analytics::TrackingManager* Tracker() {
    return Ombrix::Analytics::TrackingManager::TryInstance();
}

}  // namespace

bool BoosterWallet::IsBooster(ItemResourceType type) {
    return BoardBoosters::IndexOf(type) >= 0;
}

std::string BoosterWallet::Name(ItemResourceType type) {
    const int index = BoardBoosters::IndexOf(type);
    return AnalyticID::Name(AnalyticID::GameCurrency(index < 0 ? 0 : index));
}

BoosterWallet::Tap BoosterWallet::Spend(ItemResourceType type) {
    // The unlimited case is tested before the stock, so a tap succeeds even with none owned and
    // the count stays as it was.
    if (TimeResourceManager* clocks = TimeResourceManager::TryInstance();
        clocks && clocks->IsResourceUnlimited(type))
        return Tap::Used;
    GameData* data = GameData::TryInstance();
    if (!data || data->GetAmountOfItem(type) <= 0) return Tap::Offer;
    data->AddAmountOfItem(type, -1);
    return Tap::Used;
}

int32_t BoosterWallet::Price(ItemResourceType type) {
    auto config = Config();
    switch (type) {
        case ItemResourceType::Knife:
            return config->PriceItemKnife;
        case ItemResourceType::Fork:
            return config->PriceItemFork;
        case ItemResourceType::Shuffle:
            return config->PriceItemShuffer;
        case ItemResourceType::DestroyFruitBase:
            return config->PriceItemDestroyType;
        default:
            // BuyWithCoins refuses a price of zero or less, so a type without a price here cannot
            // be bought for nothing.
            return 0;
    }
}

int32_t BoosterWallet::AdReward(ItemResourceType type) {
    auto config = Config();
    switch (type) {
        case ItemResourceType::Knife:
            return config->KnifeRewardAdsAmount;
        case ItemResourceType::Fork:
            return config->ForkRewardAdsAmount;
        case ItemResourceType::Shuffle:
            return config->ShuffleRewardAdsAmount;
        case ItemResourceType::DestroyFruitBase:
            return config->DestroyBaseFruitRewardAdsAmount;
        default:
            return 0;
    }
}

bool BoosterWallet::CanAfford(ItemResourceType type) {
    GameData* data = GameData::TryInstance();
    return data && data->Coin() >= Price(type);
}

bool BoosterWallet::BuyWithCoins(ItemResourceType type) {
    GameData* data = GameData::TryInstance();
    const int32_t price = Price(type);
    // Every test comes before the first change, so a refusal leaves both coins and stock
    // untouched. With 120 coins and a price of 100, the purchase leaves 20 coins and adds one
    // booster.
    if (!data || !IsBooster(type) || price <= 0 || data->Coin() < price) return false;
    data->AddCurrency(ItemResourceType::Coin, -price);
    data->AddAmountOfItem(type, 1);
    if (auto* t = Tracker()) {
        t->TrackGameItem(Name(type), 1, AnalyticID::GameItemState::earn,
                         AnalyticID::LocationTracking::buy_with_coin_booster_popup);
        t->TrackGameEconomy("Coin", -price, AnalyticID::GameEconomyState::spend,
                            AnalyticID::LocationTracking::booster_popup,
                            {{"item", std::to_string(int32_t(type))}});
    }
    return true;
}

bool BoosterWallet::CanWatchAd() {
    GameData* data = GameData::TryInstance();
    // The refresh runs before the limits are read, so the answer takes in whatever it changes.
    if (data) data->RefreshAdDay();
    return data &&
           (data->IsWatchAdsItemBoosterUnlimited() || data->NumberOfTimesWatchAdsItemBoosterRemainning() > 0);
}

// The day's limit is not tested here; CanWatchAd is the question to ask before the ad is shown.
int32_t BoosterWallet::PayAdReward(ItemResourceType type) {
    GameData* data = GameData::TryInstance();
    if (!data || !IsBooster(type)) return 0;
    // While ads are unlimited the watched count stands still, so those views use up none of the
    // limited ones.
    if (!data->IsWatchAdsItemBoosterUnlimited())
        data->SetNumberOfTimesWatchAdsItemBooster(data->NumberOfTimesWatchAdsItemBooster() + 1);
    const int32_t n = AdReward(type);
    data->AddAmountOfItem(type, n);
    if (auto* t = Tracker())
        t->TrackGameItem(Name(type), n, AnalyticID::GameItemState::earn,
                         AnalyticID::LocationTracking::reward_ads_booster_popup);
    return n;
}
