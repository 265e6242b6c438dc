/*
 * Keeps the player's data in memory in Data, with setters that hand the changed field to
 * SaveGameData under its key. Awake has to load the data first, since the shown coin and diamond
 * numbers and the daily ad check start from it. Getters for dictionary entries make and store a
 * missing one, so a read can also write, and they return copies that go back through a setter.
 * Currency and item changes post their events once the new values are in place. The focus, pause
 * and quit callbacks decide whether writes wait for the disk.
 */
#include "data/GameData.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "frame/EventDispatcherExtension.h"

using Ombrix::EventDispatcherExtension;
using Ombrix::SaveData::SaveGameData;

namespace {
// Works in 64 bits so the subtraction can't overflow. With limit 5, 2 watched leaves 3 and 7
// watched gives 0. A limit of 0 gives 0 as well, so a caller has to ask the matching Unlimited
// method to tell no limit from none left.
int32_t Remaining(int32_t limit, int32_t watched) {
    return int32_t(std::clamp<int64_t>(int64_t(limit) - watched, 0, INT_MAX));
}

// Adds in 64 bits and clamps, so 2147483647 plus 1 stays 2147483647 instead of overflowing.
int32_t SaturatedSum(int32_t a, int32_t b) {
    return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT_MIN, INT_MAX));
}

// `key` must be the one that belongs to `dict`, because the whole dictionary is saved under it.
GameData::LevelPlayInfoData GetOrAddLevel(DataField::LevelPlayInfoDict& dict, GameData::eData key,
                                          int32_t id) {
    if (const auto* found = dict.Find(id)) return *found;
    GameData::LevelPlayInfoData fresh;
    fresh.levelId = id;
    dict.Add(id, fresh);
    SaveGameData::SaveData(key, dict);
    return fresh;
}

void SetRankEntry(DataField::IntList& list, GameData::eData key, int index, int32_t value) {
    // Negative values are ruled out before the cast to size_t would turn them into huge indexes.
    if (index < 0 || index >= int(list.size())) return;
    list[size_t(index)] = value;
    SaveGameData::SaveData(key, list);
}
}  // namespace

GameData::AdLimits GameData::adLimits;

void GameData::Awake() {
    SingletonComponent::Awake();
    // A duplicate stops here, so it neither loads the data nor registers the listener; its
    // listening_ stays false, which makes OnDestroy skip the removal.
    if (isDuplicate()) return;
    Ombrix::SaveData::SaveFiles::SetWriteThrough(false);
    SaveGameData::LoadAllData(Data);
    OnAllDataLoaded();
    Ombrix::EventDispatcherExtension::RegisterListener(this, EventID::ResetTime,
                                                       &GameData::ResetTimeEventRegisterListener);
    listening_ = true;
}

void GameData::Update() {
    Ombrix::SaveData::SaveFiles::ReportFailures();
}

// Writes made after these wait for the disk too, whichever component makes them.
void GameData::OnApplicationFocus(bool focused) {
    // Focus and pause carry opposite senses: losing focus and entering pause both turn waiting on,
    // hence the negation here only.
    Ombrix::SaveData::SaveFiles::SetWriteThrough(!focused);
}

void GameData::OnApplicationPause(bool paused) {
    Ombrix::SaveData::SaveFiles::SetWriteThrough(paused);
}

void GameData::OnApplicationQuit() {
    Ombrix::SaveData::SaveFiles::SetWriteThrough(true);
}

void GameData::OnDestroy() {
    if (listening_)
        Ombrix::EventDispatcherExtension::RemoveListener(this, EventID::ResetTime,
                                                         &GameData::ResetTimeEventRegisterListener);
    listening_ = false;
    SaveGameData::Flush();
    Ombrix::SaveData::SaveFiles::ReportRepeatedFailures();
    SingletonComponent::OnDestroy();
}

void GameData::OnAllDataLoaded() {
    CoinFake = Data.coin;
    DiamondFake = Data.diamond;
    allDataLoaded = true;
    RefreshAdDay();
    Ombrix::Engine::Log::Info("All Data Loaded!!!");
}

// Daily reset of the ad counters. The day of the month alone would keep a month-old count on the same day
// of a later month, so the reset day's date is kept beside it (a record from before it had the date counts
// as today when the day of the month matches).
bool GameData::RefreshAdDay() {
    const DateTime now = DateTime::Now();
    // Taking off the remainder of a whole day leaves the start of today: 10 days and 3 hours of
    // ticks become exactly 10 days.
    const DateTime midnight(now.Ticks() - now.Ticks() % DateTime::kTicksPerDay);
    const bool knownDate = Data.dateWatchAds != 0;
    if (Data.currentDayWatchAds == now.Day() && (!knownDate || DateWatchAds() == midnight)) {
        if (!knownDate) SetDateWatchAds(midnight);
        return false;
    }
    // A count kept on 5 March is cleared on 5 April, as the days match but the dates don't.
    SetNumberOfTimesWatchAdsCoin(0);
    SetNumberOfTimesWatchAdsItemBooster(0);
    SetCurrentDayWatchAds(now.Day());
    SetDateWatchAds(midnight);
    return true;
}

void GameData::SetCurrentLevel(int32_t value) {
    Data.currentLevel = value;
    // The unlocked level only goes up here: with 7 unlocked, choosing level 3 leaves 7, while
    // choosing 9 makes it 9.
    if (Data.levelUnlocked < value) SetLevelUnlocked(value);
    Store(eData::CurrentLevel, Data.currentLevel);
}

void GameData::SetCurrentLevelInModeLevel(int32_t value) {
    Data.currentLevelInModeLevel = value;
    if (Data.levelUnlockedInModeLevel < value) SetLevelUnlockedInModeLevel(value);
    Store(eData::CurrentLevelInModeLevel, Data.currentLevelInModeLevel);
}

int32_t GameData::CurrentLevelOfMode() const {
    // The hook is tested first because calling an empty std::function throws; with none wired, the
    // endless level is returned.
    return isLevelModeActive && isLevelModeActive() ? Data.currentLevelInModeLevel : Data.currentLevel;
}

void GameData::SetSkinSelectedID(int32_t value) {
    if (value != Data.skinSelectedID) Store(eData::SkinSelectedID, Data.skinSelectedID, value);
}

void GameData::SetTrySkinSelectedID(int32_t value) {
    if (value != Data.trySkinSelectedID) Store(eData::TrySkinSelectedID, Data.trySkinSelectedID, value);
}

GameData::LevelPlayInfoData GameData::GetLevelPlayInfoData(int32_t id) {
    return GetOrAddLevel(Data.dictLevelPlayInfoData, eData::DictLevelPlayInfoData, id);
}

void GameData::SetLevelPlayInfoData(const LevelPlayInfoData& data) {
    Data.dictLevelPlayInfoData[data.levelId] = data;
    Store(eData::DictLevelPlayInfoData, Data.dictLevelPlayInfoData);
}

GameData::LevelPlayInfoData GameData::GetLevelPlayInfoDataModeLevel(int32_t id) {
    return GetOrAddLevel(Data.dictLevelPlayInfoDataModeLevel, eData::DictLevelPlayInfoDataModeLevel, id);
}

void GameData::SetLevelPlayInfoDataModeLevel(const LevelPlayInfoData& data) {
    Data.dictLevelPlayInfoDataModeLevel[data.levelId] = data;
    Store(eData::DictLevelPlayInfoDataModeLevel, Data.dictLevelPlayInfoDataModeLevel);
}

void GameData::UnlockSkin(int32_t id) {
    if (CheckSkinUnlock(id)) return;
    Data.listSkinUnlockedID.push_back(id);
    Store(eData::ListSkinUnlockedID, Data.listSkinUnlockedID);
}

bool GameData::CheckSkinUnlock(int32_t id) const {
    const auto& owned = Data.listSkinUnlockedID;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void GameData::SaveBoard(const std::vector<FruitData>& list) {
    // Appending means a list that still holds 5 fruits ends with 10 after another 5 are saved.
    // `list` must not be the stored list itself, since a vector can't insert a range of its own
    // elements.
    Data.savedFruitList.insert(Data.savedFruitList.end(), list.begin(), list.end());
    Store(eData::SavedFruitList, Data.savedFruitList);
}

void GameData::SaveBoardModeLevel(const std::vector<FruitData>& list) {
    Data.savedFruitListModeLevel.insert(Data.savedFruitListModeLevel.end(), list.begin(), list.end());
    Store(eData::SavedFruitListModeLevel, Data.savedFruitListModeLevel);
}

void GameData::SavelistCompleteFruitModeLevel(const std::vector<int32_t>& list) {
    Data.listCompleteFruitModeLevel.insert(Data.listCompleteFruitModeLevel.end(), list.begin(), list.end());
    Store(eData::listCompleteFruitModeLevel, Data.listCompleteFruitModeLevel);
}

void GameData::SetListScoreTotal(int index, int32_t value) {
    SetRankEntry(Data.listScoreRank, eData::ListScoreRank, index, value);
}

void GameData::SetListScoreDay(int index, int32_t value) {
    SetRankEntry(Data.listScoreRankToday, eData::ListScoreRankToday, index, value);
}

void GameData::SetListScoreWeek(int index, int32_t value) {
    SetRankEntry(Data.listScoreRankWeek, eData::ListScoreRankWeek, index, value);
}

GameData::TimeResourceData GameData::GetTimeResourceData(ItemResourceType type) {
    if (const auto* found = Data.listTimeResourceData.Find(type)) return *found;
    const std::string now = DateTime::Now().ToText();
    TimeResourceData fresh{type, now, now, false, now, now};
    Data.listTimeResourceData.Add(type, fresh);
    Store(eData::ListTimeResourceData, Data.listTimeResourceData);
    return fresh;
}

void GameData::SetTimeResourceData(const TimeResourceData& data) {
    Data.listTimeResourceData[data.itemResourceType] = data;
    Store(eData::ListTimeResourceData, Data.listTimeResourceData);
}

GameData::ItemResourceUserData GameData::GetItemResourceUserData(ItemResourceType type) {
    if (const auto* found = Data.listItemResourceUserData.Find(type)) return *found;
    ItemResourceUserData fresh{1, false};
    Data.listItemResourceUserData.Add(type, fresh);
    Store(eData::ListItemResourceUserData, Data.listItemResourceUserData);
    return fresh;
}

void GameData::AddCurrency(ItemResourceType type, int32_t value) {
    if (type == ItemResourceType::Diamond) {
        SetDiamond(SaturatedSum(Data.diamond, value));
        DiamondFake = SaturatedSum(DiamondFake, value);
    } else if (type == ItemResourceType::Coin) {
        const int32_t before = Data.coin;
        SetCoin(SaturatedSum(Data.coin, value));
        // Counts what the balance really moved by, not what was asked: 100 added to 2147483640
        // stops at 2147483647 and counts as 7. This has to follow SetCoin.
        NoteCoins(int64_t(Data.coin) - before);
        // The shown number moves from its own value, so a gap to the stored one survives: stored
        // 100 and shown 80 become 150 and 130 after adding 50.
        CoinFake = SaturatedSum(CoinFake, value);
        if (value < 0)
            EventDispatcherExtension::PostEvent(this, EventID::ShowSpendItemUI, ItemResourceType::Coin,
                                                std::to_string(value), true);
    }
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
}

// Puts the stored and shown amounts on the same value, which closes any gap between them, and
// leaves the run's earned and spent totals untouched.
void GameData::SetCurrency(ItemResourceType type, int32_t value) {
    if (type == ItemResourceType::Diamond) {
        SetDiamond(value);
        DiamondFake = value;
    } else if (type == ItemResourceType::Coin) {
        SetCoin(value);
        CoinFake = value;
    }
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
}

void GameData::SetAmountOfItem(ItemResourceType type, int32_t value) {
    GetItemResourceUserData(type);
    Data.listItemResourceUserData[type].amount = std::max(value, 0);
    Store(eData::ListItemResourceUserData, Data.listItemResourceUserData);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateItem);
}

// Starts from 1 for an item with no entry, so adding 2 gives 3. Taking 8 from 5 gives -3, which
// SetAmountOfItem raises to 0.
void GameData::AddAmountOfItem(ItemResourceType type, int32_t value) {
    int32_t amount = GetItemResourceUserData(type).amount;
    SetAmountOfItem(type, SaturatedSum(amount, value));
}

bool GameData::IsShowTutorialItem(ItemResourceType type) {
    return GetItemResourceUserData(type).isTutorial;
}

void GameData::SetIsShowTutorialItem(ItemResourceType type, bool value) {
    // Called for its side effect: a missing entry is first made with amount 1, so setting the flag
    // doesn't decide the amount.
    GetItemResourceUserData(type);
    Data.listItemResourceUserData[type].isTutorial = value;
    Store(eData::ListItemResourceUserData, Data.listItemResourceUserData);
}

int32_t GameData::NumberOfTimesWatchAdsItemBoosterRemainning() const {
    return Remaining(adLimits.limitAdsItemBoosterAmount, Data.numberOfTimesWatchAdsItemBooster);
}

int32_t GameData::NumberOfTimesWatchAdsCoinRemainning() const {
    return Remaining(adLimits.limitAdsCoinAdsAmount, Data.numberOfTimesWatchAdsCoin);
}

void GameData::ResetTimeEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*) {
    SetDataFake();
}

// Changes memory only; nothing is stored and no event is posted.
void GameData::SetDataFake() {
    CoinFake = Data.coin;
    DiamondFake = Data.diamond;
}
