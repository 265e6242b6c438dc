#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/DataField.h"
#include "data/DateTime.h"
#include "data/SaveGameData.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

// The player's progress and settings while the game runs. Loads every stored key when it wakes; every
// change through a property or an operation is stored at once, the file written in the background. While
// the game is in the background or quitting every write waits for the disk; failed writes are logged on the
// next frame.
class GameData : public Ombrix::SingletonComponent<GameData> {
public:
    using DateTime = Ombrix::Helper::DateTime;
    using eData = Ombrix::SaveData::eData;
    using FruitData = Ombrix::SaveData::FruitData;
    using LevelPlayInfoData = Ombrix::SaveData::LevelPlayInfoData;
    using ItemResourceUserData = Ombrix::SaveData::ItemResourceUserData;
    using TimeResourceData = Ombrix::SaveData::TimeResourceData;

    // The loaded values.
    DataField Data;
    // The coin and diamond numbers the counters on screen show.
    int32_t CoinFake = 0;
    int32_t DiamondFake = 0;
    // Set once loading has finished.
    static inline bool allDataLoaded = false;
    // Coins gained and paid out since the process started (the run's report).
    static inline int64_t coinsEarnedThisRun = 0;
    static inline int64_t coinsSpentThisRun = 0;
    static void NoteCoins(int64_t change) {
        (change >= 0 ? coinsEarnedThisRun : coinsSpentThisRun) += change >= 0 ? change : -change;
    }

    // Daily rewarded-ad limits of the IAPConfig tuning record; 0 or less means no limit. RemoteTuning copies
    // the default record's values here when it wakes and the live record's once tuning is in.
    struct AdLimits {
        int32_t limitAdsCoinAdsAmount = 0;
        int32_t limitAdsItemBoosterAmount = 0;
    };
    static AdLimits adLimits;
    // True while a game controller exists and plays level mode; wired by the game flow.
    static inline std::function<bool()> isLevelModeActive;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    bool FirstOpen() const { return Data.firstOpen; }
    void SetFirstOpen(bool value) { Store(eData::FirstOpen, Data.firstOpen, value); }
    bool FirstPlay() const { return Data.firstPlay; }
    void SetFirstPlay(bool value) { Store(eData::FirstPlay, Data.firstPlay, value); }
    bool Rated() const { return Data.rated; }
    void SetRated(bool value) { Store(eData::Rated, Data.rated, value); }
    bool ShowTutorial() const { return Data.showTutorial; }
    void SetShowTutorial(bool value) { Store(eData::ShowTutorial, Data.showTutorial, value); }
    bool FirstSetLanguage() const { return Data.firstSetLanguage; }
    void SetFirstSetLanguage(bool value) { Store(eData::FirstSetLanguage, Data.firstSetLanguage, value); }
    bool GDPR() const { return Data.gdpr; }
    void SetGDPR(bool value) { Store(eData::GDPR, Data.gdpr, value); }
    bool GDPRShowed() const { return Data.gdprShowed; }
    void SetGDPRShowed(bool value) { Store(eData::GDPRShowed, Data.gdprShowed, value); }
    bool FirstLose() const { return Data.firstLose; }
    void SetFirstLose(bool value) { Store(eData::FirstLose, Data.firstLose, value); }
    bool MuteAll() const { return Data.muteAll; }
    void SetMuteAll(bool value) { Store(eData::MuteAll, Data.muteAll, value); }
    bool Music() const { return Data.music; }
    void SetMusic(bool value) { Store(eData::Music, Data.music, value); }
    bool SoundFX() const { return Data.soundFX; }
    void SetSoundFX(bool value) { Store(eData::SoundFX, Data.soundFX, value); }
    bool Vibrate() const { return Data.vibrate; }
    void SetVibrate(bool value) { Store(eData::Vibrate, Data.vibrate, value); }
    float MasterVolume() const { return Data.masterVolume; }
    void SetMasterVolume(float value) { Store(eData::MasterVolume, Data.masterVolume, value); }
    float MusicVolume() const { return Data.musicVolume; }
    void SetMusicVolume(float value) { Store(eData::MusicVolume, Data.musicVolume, value); }
    float SoundFXVolume() const { return Data.soundFXVolume; }
    void SetSoundFXVolume(float value) { Store(eData::SoundFXVolume, Data.soundFXVolume, value); }
    int32_t Coin() const { return Data.coin; }
    void SetCoin(int32_t value) { Store(eData::Coin, Data.coin, value); }
    int32_t Diamond() const { return Data.diamond; }
    void SetDiamond(int32_t value) { Store(eData::Diamond, Data.diamond, value); }
    int32_t VictoryCount() const { return Data.victoryCount; }
    void SetVictoryCount(int32_t value) { Store(eData::VictoryCount, Data.victoryCount, value); }
    int32_t LoseCount() const { return Data.loseCount; }
    void SetLoseCount(int32_t value) { Store(eData::LoseCount, Data.loseCount, value); }
    int32_t Score() const { return Data.score; }
    void SetScore(int32_t value) { Store(eData::Score, Data.score, value); }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListScoreRank() { return Data.listScoreRank; }
    void SetListScoreRank(DataField::IntList value) {
        Store(eData::ListScoreRank, Data.listScoreRank, std::move(value));
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListScoreRankToday() { return Data.listScoreRankToday; }
    void SetListScoreRankToday(DataField::IntList value) {
        Store(eData::ListScoreRankToday, Data.listScoreRankToday, std::move(value));
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListScoreRankWeek() { return Data.listScoreRankWeek; }
    void SetListScoreRankWeek(DataField::IntList value) {
        Store(eData::ListScoreRankWeek, Data.listScoreRankWeek, std::move(value));
    }
    int32_t LevelUnlocked() const { return Data.levelUnlocked; }
    void SetLevelUnlocked(int32_t value) { Store(eData::LevelUnlocked, Data.levelUnlocked, value); }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListLevelUnlockID() { return Data.listLevelUnlockID; }
    void SetListLevelUnlockID(DataField::IntList value) {
        Store(eData::ListLevelUnlockID, Data.listLevelUnlockID, std::move(value));
    }
    int32_t LevelUnlockedInModeLevel() const { return Data.levelUnlockedInModeLevel; }
    void SetLevelUnlockedInModeLevel(int32_t value) {
        Store(eData::LevelUnlockedInModeLevel, Data.levelUnlockedInModeLevel, value);
    }
    int32_t CurrentTheme() const { return Data.currentTheme; }
    void SetCurrentTheme(int32_t value) { Store(eData::CurrentTheme, Data.currentTheme, value); }
    bool IsShowContinuePlayInHome() const { return Data.isShowContinuePlayInHome; }
    void SetIsShowContinuePlayInHome(bool value) {
        Store(eData::IsShowContinuePlayInHome, Data.isShowContinuePlayInHome, value);
    }
    int32_t LastSkinSelectedID() const { return Data.lastSkinSelectedID; }
    void SetLastSkinSelectedID(int32_t value) {
        Store(eData::LastSkinSelectedID, Data.lastSkinSelectedID, value);
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListSkinUnlockedID() { return Data.listSkinUnlockedID; }
    void SetListSkinUnlockedID(DataField::IntList value) {
        Store(eData::ListSkinUnlockedID, Data.listSkinUnlockedID, std::move(value));
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::SkinAdsList& ListSkinAdsID() { return Data.listSkinAdsID; }
    void SetListSkinAdsID(DataField::SkinAdsList value) {
        Store(eData::ListSkinAdsID, Data.listSkinAdsID, std::move(value));
    }
    int32_t DayDailyReward() const { return Data.dayDailyReward; }
    void SetDayDailyReward(int32_t value) { Store(eData::DayDailyReward, Data.dayDailyReward, value); }
    float StartAngleSpin() const { return Data.startAngleSpin; }
    void SetStartAngleSpin(float value) { Store(eData::StartAngleSpin, Data.startAngleSpin, value); }
    bool CanSpin() const { return Data.canSpin; }
    void SetCanSpin(bool value) { Store(eData::CanSpin, Data.canSpin, value); }
    float CountDownTimeSpin() const { return Data.countDownTimeSpin; }
    void SetCountDownTimeSpin(float value) { Store(eData::CountDownTimeSpin, Data.countDownTimeSpin, value); }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListIdSkinSpin() { return Data.listIdSkinSpin; }
    void SetListIdSkinSpin(DataField::IntList value) {
        Store(eData::ListIdSkinSpin, Data.listIdSkinSpin, std::move(value));
    }
    int32_t ProgressSkinVictoryCurrentCount() const { return Data.progressSkinVictoryCurrentCount; }
    void SetProgressSkinVictoryCurrentCount(int32_t value) {
        Store(eData::ProgressSkinVictoryCurrentCount, Data.progressSkinVictoryCurrentCount, value);
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& ListIdSkinVictoryProgressDisplayed() {
        return Data.listIdSkinVictoryProgressDisplayed;
    }
    void SetListIdSkinVictoryProgressDisplayed(DataField::IntList value) {
        Store(eData::ListIdSkinVictoryProgressDisplayed, Data.listIdSkinVictoryProgressDisplayed,
              std::move(value));
    }
    int32_t CurrentLanguage() const { return Data.currentLanguage; }
    void SetCurrentLanguage(int32_t value) { Store(eData::CurrentLanguage, Data.currentLanguage, value); }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::FruitList& SavedFruitList() { return Data.savedFruitList; }
    void SetSavedFruitList(DataField::FruitList value) {
        Store(eData::SavedFruitList, Data.savedFruitList, std::move(value));
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::FruitList& SavedFruitListModeLevel() { return Data.savedFruitListModeLevel; }
    void SetSavedFruitListModeLevel(DataField::FruitList value) {
        Store(eData::SavedFruitListModeLevel, Data.savedFruitListModeLevel, std::move(value));
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::IntList& listCompleteFruitModeLevel() { return Data.listCompleteFruitModeLevel; }
    void SetlistCompleteFruitModeLevel(DataField::IntList value) {
        Store(eData::listCompleteFruitModeLevel, Data.listCompleteFruitModeLevel, std::move(value));
    }
    // The stored object itself; changes to it are kept in memory until it is stored.
    DataField::ItemResourceDict& ListItemResourceUserData() { return Data.listItemResourceUserData; }
    void SetListItemResourceUserData(DataField::ItemResourceDict value) {
        Store(eData::ListItemResourceUserData, Data.listItemResourceUserData, std::move(value));
    }
    int32_t CountToRate() const { return Data.countToRate; }
    void SetCountToRate(int32_t value) { Store(eData::CountToRate, Data.countToRate, value); }
    int32_t NumberOfTimesWatchAdsCoin() const { return Data.numberOfTimesWatchAdsCoin; }
    void SetNumberOfTimesWatchAdsCoin(int32_t value) {
        Store(eData::NumberOfTimesWatchAdsCoin, Data.numberOfTimesWatchAdsCoin, value);
    }
    int32_t NumberOfTimesWatchAdsItemBooster() const { return Data.numberOfTimesWatchAdsItemBooster; }
    void SetNumberOfTimesWatchAdsItemBooster(int32_t value) {
        Store(eData::NumberOfTimesWatchAdsItemBooster, Data.numberOfTimesWatchAdsItemBooster, value);
    }
    int32_t CurrentDayWatchAds() const { return Data.currentDayWatchAds; }
    void SetCurrentDayWatchAds(int32_t value) {
        Store(eData::CurrentDayWatchAds, Data.currentDayWatchAds, value);
    }
    DateTime DateWatchAds() const { return DateTime(Data.dateWatchAds); }
    void SetDateWatchAds(DateTime value) { Store(eData::DateWatchAds, Data.dateWatchAds, value.Ticks()); }

    DateTime DayLogin() const { return DateTime(Data.dayLogin); }
    void SetDayLogin(DateTime value) { Store(eData::DayLogin, Data.dayLogin, value.Ticks()); }
    DateTime TimeSpin() const { return DateTime(Data.timeSpin); }
    void SetTimeSpin(DateTime value) { Store(eData::TimeSpin, Data.timeSpin, value.Ticks()); }
    DateTime DayStart() const { return DateTime(Data.dayStart); }
    void SetDayStart(DateTime value) { Store(eData::DayStart, Data.dayStart, value.Ticks()); }
    DateTime CurrentDay() const { return DateTime(Data.currentDay); }
    void SetCurrentDay(DateTime value) { Store(eData::CurrentDay, Data.currentDay, value.Ticks()); }
    DateTime DayCheckWeek() const { return DateTime(Data.dayCheckWeek); }
    void SetDayCheckWeek(DateTime value) { Store(eData::DayCheckWeek, Data.dayCheckWeek, value.Ticks()); }

    int32_t CurrentLevel() const { return Data.currentLevel; }
    // Also raises LevelUnlocked to the new level.
    void SetCurrentLevel(int32_t value);
    int32_t CurrentLevelInModeLevel() const { return Data.currentLevelInModeLevel; }
    // Also raises LevelUnlockedInModeLevel to the new level.
    void SetCurrentLevelInModeLevel(int32_t value);
    // The current level of the mode being played.
    int32_t CurrentLevelOfMode() const;

    int32_t SkinSelectedID() const { return Data.skinSelectedID; }
    // Stores only a changed value.
    void SetSkinSelectedID(int32_t value);
    int32_t TrySkinSelectedID() const { return Data.trySkinSelectedID; }
    void SetTrySkinSelectedID(int32_t value);

    // The entry of an endless level, made (and stored) with zero counters when the level has none.
    LevelPlayInfoData GetLevelPlayInfoData(int32_t id);
    void SetLevelPlayInfoData(const LevelPlayInfoData& data);
    LevelPlayInfoData GetLevelPlayInfoDataModeLevel(int32_t id);
    void SetLevelPlayInfoDataModeLevel(const LevelPlayInfoData& data);

    // Adds an unowned skin and stores the list; an owned one changes nothing.
    void UnlockSkin(int32_t id);
    bool CheckSkinUnlock(int32_t id) const;

    // Append to the stored list and store it (callers empty the list first).
    void SaveBoard(const std::vector<FruitData>& list);
    void SaveBoardModeLevel(const std::vector<FruitData>& list);
    void SavelistCompleteFruitModeLevel(const std::vector<int32_t>& list);

    // Replace one element of a rank list and store it; an index outside the list does nothing.
    void SetListScoreTotal(int index, int32_t value);
    void SetListScoreDay(int index, int32_t value);
    void SetListScoreWeek(int index, int32_t value);

    // The timers of a timed resource, made (and stored) with every time set to now when missing.
    TimeResourceData GetTimeResourceData(ItemResourceType type);
    void SetTimeResourceData(const TimeResourceData& data);

    // A booster's entry, made (and stored) with amount 1 when missing.
    ItemResourceUserData GetItemResourceUserData(ItemResourceType type);

    // Coins or diamonds, stored and shown amounts together; any other kind changes nothing. Spending coins
    // (a negative value) posts ShowSpendItemUI [Coin, "-30", true]; every call then posts UpdateData. No
    // lower bound: callers check that the player can pay. Sums saturate at the 32-bit limits.
    void AddCurrency(ItemResourceType type, int32_t value);
    void SetCurrency(ItemResourceType type, int32_t value);

    // Booster counts, never below 0; each change is stored and posts UpdateItem.
    int32_t GetAmountOfItem(ItemResourceType type) { return GetItemResourceUserData(type).amount; }
    void SetAmountOfItem(ItemResourceType type, int32_t value);
    void AddAmountOfItem(ItemResourceType type, int32_t value);
    int32_t ItemKnife() { return GetAmountOfItem(ItemResourceType::Knife); }
    void SetItemKnife(int32_t value) { SetAmountOfItem(ItemResourceType::Knife, value); }
    int32_t ItemFork() { return GetAmountOfItem(ItemResourceType::Fork); }
    void SetItemFork(int32_t value) { SetAmountOfItem(ItemResourceType::Fork, value); }
    int32_t ItemShuffe() { return GetAmountOfItem(ItemResourceType::Shuffle); }
    void SetItemShuffe(int32_t value) { SetAmountOfItem(ItemResourceType::Shuffle, value); }
    int32_t ItemDestroyType() { return GetAmountOfItem(ItemResourceType::DestroyFruitBase); }
    void SetItemDestroyType(int32_t value) { SetAmountOfItem(ItemResourceType::DestroyFruitBase, value); }

    bool IsShowTutorialItemKnife() { return IsShowTutorialItem(ItemResourceType::Knife); }
    void SetIsShowTutorialItemKnife(bool value) { SetIsShowTutorialItem(ItemResourceType::Knife, value); }
    bool IsShowTutorialItemFork() { return IsShowTutorialItem(ItemResourceType::Fork); }
    void SetIsShowTutorialItemFork(bool value) { SetIsShowTutorialItem(ItemResourceType::Fork, value); }
    bool IsShowTutorialItemShuffle() { return IsShowTutorialItem(ItemResourceType::Shuffle); }
    void SetIsShowTutorialItemShuffle(bool value) { SetIsShowTutorialItem(ItemResourceType::Shuffle, value); }
    bool IsShowTutorialItemDestroyBase() { return IsShowTutorialItem(ItemResourceType::DestroyFruitBase); }
    void SetIsShowTutorialItemDestroyBase(bool value) {
        SetIsShowTutorialItem(ItemResourceType::DestroyFruitBase, value);
    }

    // A new calendar day since the ad counters were last reset: they start again at 0 (true).
    bool RefreshAdDay();
    // Rewarded ads still allowed today, never below 0.
    int32_t NumberOfTimesWatchAdsItemBoosterRemainning() const;
    bool IsWatchAdsItemBoosterUnlimited() const { return adLimits.limitAdsItemBoosterAmount <= 0; }
    int32_t NumberOfTimesWatchAdsCoinRemainning() const;
    bool IsWatchAdsCoinUnlimited() const { return adLimits.limitAdsCoinAdsAmount <= 0; }

    // The counters on screen catch up with the stored amounts.
    void SetDataFake();
    // A scene is about to come in: the counters catch up.
    void ResetTimeEventRegisterListener(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* obj);

private:
    bool listening_ = false;

    template <class T, class V>
    void Store(eData key, T& field, V&& value) {
        field = std::forward<V>(value);
        Ombrix::SaveData::SaveGameData::SaveData(key, field);
    }
    template <class T>
    void Store(eData key, const T& field) {
        Ombrix::SaveData::SaveGameData::SaveData(key, field);
    }

    void OnAllDataLoaded();
    bool IsShowTutorialItem(ItemResourceType type);
    void SetIsShowTutorialItem(ItemResourceType type, bool value);
};
