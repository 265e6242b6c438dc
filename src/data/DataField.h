/*
 * Holds the player's saved state as plain fields and offers one walk over them. A
 * default-constructed object is the state of a new player, so each initializer below is also a
 * starting value of the game. VisitKeys pairs every field with its eData key and passes it by
 * reference, which lets the same walk serve reading and writing. A new field therefore needs both
 * a declaration with a default and a line in VisitKeys, or code built on the walk will not see it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "data/Dict.h"
#include "data/FruitData.h"
#include "data/ItemResourceType.h"
#include "data/ItemResourceUserData.h"
#include "data/LevelPlayInfoData.h"
#include "data/SkinAdsProgress.h"
#include "data/TimeResourceData.h"
#include "data/eData.h"

// Every stored value of the player, one field per key, with the defaults of a fresh install.
struct DataField {
    using IntList = std::vector<int32_t>;
    using LevelPlayInfoDict = Ombrix::Helper::Dict<int32_t, Ombrix::SaveData::LevelPlayInfoData>;
    using SkinAdsList = std::vector<Ombrix::SaveData::SkinAdsProgress>;
    using FruitList = std::vector<Ombrix::SaveData::FruitData>;
    using ItemResourceDict = Ombrix::Helper::Dict<ItemResourceType, Ombrix::SaveData::ItemResourceUserData>;
    using TimeResourceDict = Ombrix::Helper::Dict<ItemResourceType, Ombrix::SaveData::TimeResourceData>;

    // Date-time keys hold local ticks (DateTime). currentDayWatchAds starts as today's day of the month.
    bool firstOpen = false;
    // This flag and the others declared with false start unset.
    bool firstPlay = false;
    bool rated = false;
    bool showTutorial = false;
    bool firstSetLanguage = false;
    bool gdpr = true;
    bool gdprShowed = false;
    bool firstLose = false;
    bool muteAll = false;
    bool music = true;
    bool soundFX = true;
    bool vibrate = true;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float soundFXVolume = 1.0f;
    int32_t coin = 0;
    int32_t diamond = 0;
    int32_t victoryCount = 0;
    int32_t loseCount = 0;
    int32_t score = 0;
    // The three rank lists start with six zeros, and that length is the number of ranks kept:
    // CheckDay::InsertScore replaces and shifts entries but never adds one, so an empty list would
    // never take a score.
    IntList listScoreRank{0, 0, 0, 0, 0, 0};
    IntList listScoreRankToday{0, 0, 0, 0, 0, 0};
    IntList listScoreRankWeek{0, 0, 0, 0, 0, 0};
    int32_t currentLevel = 1;
    int32_t levelUnlocked = 1;
    IntList listLevelUnlockID{0};
    // Progress is held twice, here and in the ModeLevel fields below, so changing one set leaves
    // the other as it was. Both dictionaries start empty.
    LevelPlayInfoDict dictLevelPlayInfoData{};
    LevelPlayInfoDict dictLevelPlayInfoDataModeLevel{};
    int32_t currentLevelInModeLevel = 1;
    int32_t levelUnlockedInModeLevel = 1;
    int32_t currentTheme = 0;
    bool isShowContinuePlayInHome = false;
    // Skin 0 is selected at the start and is also the one entry of listSkinUnlockedID; keep the
    // two defaults in agreement.
    int32_t skinSelectedID = 0;
    // Starts at -1, which differs from the starting skin 0.
    int32_t trySkinSelectedID = -1;
    int32_t lastSkinSelectedID = 0;
    IntList listSkinUnlockedID{0};
    SkinAdsList listSkinAdsID{};
    // Starts at 1 rather than 0, as timeSpin does. Read as ticks, 1 is still 1 January of year 1.
    int64_t dayLogin = 1;
    int32_t dayDailyReward = 0;
    float startAngleSpin = 0.0f;
    bool canSpin = false;
    int64_t timeSpin = 1;
    // Starts below zero, so it can be told from a countdown that has reached 0.
    float countDownTimeSpin = -1.0f;
    IntList listIdSkinSpin{};
    int32_t progressSkinVictoryCurrentCount = 0;
    IntList listIdSkinVictoryProgressDisplayed{};
    int32_t currentLanguage = 0;
    FruitList savedFruitList{};
    FruitList savedFruitListModeLevel{};
    IntList listCompleteFruitModeLevel{};
    int64_t dayStart = 0;
    int64_t currentDay = 0;
    // Zero ticks read as a DateTime are 1 January of year 1, so a week check against that date
    // sees a different year and resets.
    int64_t dayCheckWeek = 0;
    // The entries go through Dict::Add in this order, which is also the order of enumeration. A
    // key listed twice would log an error and keep its first value. Each of the four items starts
    // with the same pair, 2 and false.
    ItemResourceDict listItemResourceUserData{{ItemResourceType::Knife, {2, false}},
                                              {ItemResourceType::Fork, {2, false}},
                                              {ItemResourceType::Shuffle, {2, false}},
                                              {ItemResourceType::DestroyFruitBase, {2, false}}};
    int32_t countToRate = 0;
    TimeResourceDict listTimeResourceData{};
    int32_t numberOfTimesWatchAdsCoin = 0;
    int32_t numberOfTimesWatchAdsItemBooster = 0;
    // Evaluated each time a DataField is constructed without a given value, so this default
    // depends on the clock: two fresh objects made on different days compare unequal.
    int32_t currentDayWatchAds{TodayDayOfMonth()};
    // Local midnight (ticks) of the day the ad counters were last reset; 0 until the first reset check.
    int64_t dateWatchAds = 0;

    // Compares field by field, floats exactly. A Dict compares its entries in order and ignores
    // its stored list, so the same pairs added in another order count as different.
    bool operator==(const DataField&) const = default;

    // Calls visit(key, field) for every key, in ascending key order.
    template <class Visitor>
    void VisitKeys(Visitor&& visit) {
        using Ombrix::SaveData::eData;
        // The visitor is called with bool, float, 32-bit and 64-bit integer, vector and Dict
        // fields, so it must accept all of these types, as a generic lambda does. The fields are
        // not const, and a visitor may assign to them. A new line belongs at the place of its
        // key's value, since the calls promise ascending order.
        visit(eData::FirstOpen, firstOpen);
        visit(eData::FirstPlay, firstPlay);
        visit(eData::Rated, rated);
        visit(eData::ShowTutorial, showTutorial);
        visit(eData::FirstSetLanguage, firstSetLanguage);
        visit(eData::GDPR, gdpr);
        visit(eData::GDPRShowed, gdprShowed);
        visit(eData::FirstLose, firstLose);
        visit(eData::MuteAll, muteAll);
        visit(eData::Music, music);
        visit(eData::SoundFX, soundFX);
        visit(eData::Vibrate, vibrate);
        visit(eData::MasterVolume, masterVolume);
        visit(eData::MusicVolume, musicVolume);
        visit(eData::SoundFXVolume, soundFXVolume);
        visit(eData::Coin, coin);
        visit(eData::Diamond, diamond);
        visit(eData::VictoryCount, victoryCount);
        visit(eData::LoseCount, loseCount);
        visit(eData::Score, score);
        visit(eData::ListScoreRank, listScoreRank);
        visit(eData::ListScoreRankToday, listScoreRankToday);
        visit(eData::ListScoreRankWeek, listScoreRankWeek);
        visit(eData::CurrentLevel, currentLevel);
        visit(eData::LevelUnlocked, levelUnlocked);
        visit(eData::ListLevelUnlockID, listLevelUnlockID);
        // A visitor that stores a Dict must call SyncListFromMap before writing its list and
        // SyncMapFromList after reading it, or the map and the stored form differ.
        visit(eData::DictLevelPlayInfoData, dictLevelPlayInfoData);
        visit(eData::DictLevelPlayInfoDataModeLevel, dictLevelPlayInfoDataModeLevel);
        visit(eData::CurrentLevelInModeLevel, currentLevelInModeLevel);
        visit(eData::LevelUnlockedInModeLevel, levelUnlockedInModeLevel);
        visit(eData::CurrentTheme, currentTheme);
        visit(eData::IsShowContinuePlayInHome, isShowContinuePlayInHome);
        visit(eData::SkinSelectedID, skinSelectedID);
        visit(eData::TrySkinSelectedID, trySkinSelectedID);
        visit(eData::LastSkinSelectedID, lastSkinSelectedID);
        visit(eData::ListSkinUnlockedID, listSkinUnlockedID);
        visit(eData::ListSkinAdsID, listSkinAdsID);
        visit(eData::DayLogin, dayLogin);
        visit(eData::DayDailyReward, dayDailyReward);
        visit(eData::StartAngleSpin, startAngleSpin);
        visit(eData::CanSpin, canSpin);
        visit(eData::TimeSpin, timeSpin);
        visit(eData::CountDownTimeSpin, countDownTimeSpin);
        visit(eData::ListIdSkinSpin, listIdSkinSpin);
        visit(eData::ProgressSkinVictoryCurrentCount, progressSkinVictoryCurrentCount);
        visit(eData::ListIdSkinVictoryProgressDisplayed, listIdSkinVictoryProgressDisplayed);
        visit(eData::CurrentLanguage, currentLanguage);
        visit(eData::SavedFruitList, savedFruitList);
        visit(eData::SavedFruitListModeLevel, savedFruitListModeLevel);
        visit(eData::listCompleteFruitModeLevel, listCompleteFruitModeLevel);
        visit(eData::DayStart, dayStart);
        visit(eData::CurrentDay, currentDay);
        visit(eData::DayCheckWeek, dayCheckWeek);
        visit(eData::ListItemResourceUserData, listItemResourceUserData);
        visit(eData::CountToRate, countToRate);
        visit(eData::ListTimeResourceData, listTimeResourceData);
        visit(eData::NumberOfTimesWatchAdsCoin, numberOfTimesWatchAdsCoin);
        visit(eData::NumberOfTimesWatchAdsItemBooster, numberOfTimesWatchAdsItemBooster);
        visit(eData::CurrentDayWatchAds, currentDayWatchAds);
        visit(eData::DateWatchAds, dateWatchAds);
    }

private:
    // Defined in the .cpp so that this header does not need DateTime.h.
    static int32_t TodayDayOfMonth();
};
