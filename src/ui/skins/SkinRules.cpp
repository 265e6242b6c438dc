/*
 * Applies skin purchases, wearing and theme progress to the player data and reports unlocks to
 * tracking. The functions keep no state of their own: they fetch the singletons on each call and
 * return a neutral result when a needed one is absent. Buying and reaching a theme both unlock the
 * skin first and then go through Wear, which refuses a skin that is not owned and posts the event
 * that refreshes skinned views.
 */
#include "ui/skins/SkinRules.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ThemeInfo.h"
#include "data/tuning/RemoteTuning.h"
#include "frame/EventDispatcher.h"
#include "services/analytics/TrackingManager.h"

using Ombrix::Analytics::AnalyticID;

namespace {
void TrackSkin(int32_t id, AnalyticID::GameItemState state, AnalyticID::LocationTracking location) {
    if (auto* tracking = Ombrix::Analytics::TrackingManager::TryInstance())
        tracking->TrackGameSkin("skin", id, state, location);
}
}  // namespace

const std::vector<AThemeData>& SkinRules::Themes() {
    static const std::vector<AThemeData> none;
    // Without a catalogue the shared empty list is returned, so callers can hold the reference
    // either way.
    GameConfig* config = GameConfig::TryInstance();
    return config && config->themeInfo ? config->themeInfo->listTheme : none;
}

const AThemeData* SkinRules::ThemeOfWornSkin() {
    GameConfig* config = GameConfig::TryInstance();
    GameData* data = GameData::TryInstance();
    if (!config || !config->themeInfo || !data) return nullptr;
    return config->themeInfo->GetAThemeDataWithSkinId(data->SkinSelectedID());
}

int32_t SkinRules::Price(int32_t skinId) {
    RemoteTuning* tuning = RemoteTuning::TryInstance();
    if (!tuning || skinId < 0) return 0;
    const auto& prices = tuning->GetSkinConfig()->ListPriceCoin;
    return size_t(skinId) < prices.size() ? prices[size_t(skinId)] : 0;
}

bool SkinRules::Wear(int32_t skinId) {
    GameData* data = GameData::TryInstance();
    if (!data || !data->CheckSkinUnlock(skinId)) return false;
    data->SetSkinSelectedID(skinId);
    Ombrix::EventDispatcher::PostEvent(EventID::UpdateSkin, nullptr, nullptr);
    return true;
}

SkinRules::Buy SkinRules::BuyWithCoins(int32_t skinId, int32_t price) {
    GameData* data = GameData::TryInstance();
    if (!data) return Buy::NotEnoughCoins;
    // Ownership is tested before the price, so an owned skin reports AlreadyOwned even when coins
    // are short.
    if (data->CheckSkinUnlock(skinId)) return Buy::AlreadyOwned;
    // A negative price has to be refused, since subtracting it would add coins.
    if (price < 0 || data->Coin() < price) return Buy::NotEnoughCoins;
    // The coins change at once; the spend flight comes with the reward effects.
    data->AddCurrency(ItemResourceType::Coin, -price);
    // Must come before Wear, which checks ownership.
    data->UnlockSkin(skinId);
    Wear(skinId);
    if (auto* tracking = Ombrix::Analytics::TrackingManager::TryInstance())
        tracking->TrackGameEconomy("Coin", price, AnalyticID::GameEconomyState::spend,
                                   AnalyticID::LocationTracking::buy_skin_shop,
                                   {{"id", std::to_string(skinId)}});
    TrackSkin(skinId, AnalyticID::GameItemState::unlock, AnalyticID::LocationTracking::skin_popup);
    return Buy::Bought;
}

SkinRules::Bar SkinRules::ThemeBar() {
    Bar bar;
    const auto& themes = Themes();
    GameData* data = GameData::TryInstance();
    if (themes.empty() || !data) return bar;
    // The stored index is clamped into the list before it is used.
    const int current = std::clamp(int(data->CurrentTheme()), 0, int(themes.size()) - 1);
    if (current + 1 >= int(themes.size())) return bar;
    bar.hasNext = true;
    // With themes unlocking at levels 10 and 15 and the player's level at 13, n is 5 and v is 13 -
    // 10 - 1 = 2. The lower limit of 1 keeps n positive when two themes share a level.
    bar.n = std::max(1, themes[size_t(current + 1)].levelUnlock - themes[size_t(current)].levelUnlock);
    bar.v = data->LevelUnlockedInModeLevel() - themes[size_t(current)].levelUnlock - 1;
    return bar;
}

SkinRules::Reached SkinRules::ReachNextTheme(bool withAds) {
    Reached r;
    const auto& themes = Themes();
    GameData* data = GameData::TryInstance();
    if (!data || data->CurrentTheme() + 1 >= int32_t(themes.size())) return r;
    // The theme advances before the skin is settled, so it stays advanced even when the skin waits
    // for an ad.
    data->SetCurrentTheme(data->CurrentTheme() + 1);
    const AThemeData& theme = themes[size_t(data->CurrentTheme())];
    r.reached = true;
    r.skinId = theme.idThemeInSkinFile;
    if (data->CheckSkinUnlock(r.skinId)) {
        // The coins are only reported in the result; nothing is added to the balance here.
        r.coins = theme.coinRewardIfUnlockSkin;
        return r;
    }
    if (withAds) return r;
    data->UnlockSkin(r.skinId);
    Wear(r.skinId);
    r.granted = true;
    TrackSkin(r.skinId, AnalyticID::GameItemState::unlock, AnalyticID::LocationTracking::new_skin_popup);
    TrackSkin(r.skinId, AnalyticID::GameItemState::select, AnalyticID::LocationTracking::new_skin_popup);
    return r;
}
