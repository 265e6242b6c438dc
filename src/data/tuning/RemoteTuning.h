#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/tuning/AdsConfig.h"
#include "data/tuning/ApiInfor.h"
#include "data/tuning/GameRemote.h"
#include "data/tuning/IAPConfig.h"
#include "data/tuning/ItemBoosterConfig.h"
#include "data/tuning/LevelDataRemote.h"
#include "data/tuning/ListTimeResourceStats.h"
#include "data/tuning/LoseConfig.h"
#include "data/tuning/SkinConfig.h"
#include "data/tuning/StoreConfig.h"
#include "data/tuning/VictoryConfig.h"
#include "frame/SingletonComponent.h"

// Owns the tuning records: shipped defaults (the DF fields) and the live copies every reader uses. One fetch
// per run replaces each live record by the service's value of its key.
class RemoteTuning : public Ombrix::SingletonComponent<RemoteTuning> {
public:
    // Content file with the default JSON of every key.
    static constexpr const char* kDefaultsFile = "tuning/defaults.json";
    // The settings asset; its member "tuningUrl" says where the tuning document lives (empty: offline).
    static constexpr const char* kSettingsFile = "OmbrixSettings.json";

    // Every live record has been read; never reset within a run.
    static bool IsRemoteGetDataCompleted() { return remoteGetDataCompleted.load(std::memory_order_acquire); }
    bool IsRemoteFetchCompleted() const { return remoteFetchCompleted->load(std::memory_order_acquire); }

    // The tuning URL to use in place of the settings asset's (the --tuning-url flag); set before the
    // component wakes. An empty URL keeps the run offline.
    static void SetTuningUrl(const std::string& url);
    // The settings asset's URL, or the one set above.
    static std::string TuningUrl();

    // Raised once, just before the defaults are registered; subscribers may add keys of their own.
    static std::vector<std::function<void(std::map<std::string, std::string>&)>> OnSetDefault;
    // A key of another room (added through OnSetDefault) whose fetched value is kept too; before Awake.
    static void AddKnownKey(const std::string& key);

    std::shared_ptr<ApiInfor> GetApiInfor() const { return apiInfor.load(); }
    std::shared_ptr<StoreConfig> GetStoreConfig() const { return storeConfig.load(); }
    std::shared_ptr<GameRemote> GetGameRemote() const { return gameRemote.load(); }
    std::shared_ptr<SkinConfig> GetSkinConfig() const { return skinConfig.load(); }
    std::shared_ptr<IAPConfig> GetIAPConfig() const { return iAPConfig.load(); }
    std::shared_ptr<AdsConfig> GetAdsConfig() const { return adsConfig.load(); }
    std::shared_ptr<ListTimeResourceStats> GetListTimeResourceStats() const {
        return listTimeResourceStats.load();
    }
    std::shared_ptr<VictoryConfig> GetVictoryConfig() const { return victoryConfig.load(); }
    std::shared_ptr<LoseConfig> GetLoseConfig() const { return loseConfig.load(); }
    std::shared_ptr<ItemBoosterConfig> GetItemBoosterConfig() const { return itemBoosterConfig.load(); }
    std::shared_ptr<LevelDataRemote> GetLevelDataRemote() const { return levelDataRemote.load(); }

    void Awake() override;
    // Registers the defaults with the service, then reads every key.
    void RegisterDefaults();

    // The keys in the order they are registered and read.
    static const std::vector<std::string>& Keys();
    // Default JSON text of every key (after OnSetDefault).
    std::map<std::string, std::string> DefaultTexts() const;
    // Why a value of `key` is refused: not a JSON object, a number beyond 32 bits, a field of the wrong type,
    // or a record that would stop play (TuningCheck); nothing when it is taken. Any thread.
    static std::optional<std::string> CheckValue(const std::string& key, const std::string& text);
    // Forgets that a run already read its values (a second run in one process, tests).
    static void ResetToStart();

    std::shared_ptr<ApiInfor> apiInforDF;
    std::atomic<std::shared_ptr<ApiInfor>> apiInfor;
    std::shared_ptr<StoreConfig> storeConfigDF;
    std::atomic<std::shared_ptr<StoreConfig>> storeConfig;
    std::shared_ptr<GameRemote> gameRemoteDF;
    std::atomic<std::shared_ptr<GameRemote>> gameRemote;
    std::shared_ptr<SkinConfig> skinConfigDF;
    std::atomic<std::shared_ptr<SkinConfig>> skinConfig;
    std::shared_ptr<IAPConfig> iAPConfigDF;
    std::atomic<std::shared_ptr<IAPConfig>> iAPConfig;
    std::shared_ptr<AdsConfig> adsConfigDF;
    std::atomic<std::shared_ptr<AdsConfig>> adsConfig;
    std::shared_ptr<ListTimeResourceStats> listTimeResourceStatsDF;
    std::atomic<std::shared_ptr<ListTimeResourceStats>> listTimeResourceStats;
    std::shared_ptr<VictoryConfig> victoryConfigDF;
    std::atomic<std::shared_ptr<VictoryConfig>> victoryConfig;
    std::shared_ptr<LoseConfig> loseConfigDF;
    std::atomic<std::shared_ptr<LoseConfig>> loseConfig;
    std::shared_ptr<ItemBoosterConfig> itemBoosterConfigDF;
    std::atomic<std::shared_ptr<ItemBoosterConfig>> itemBoosterConfig;
    std::shared_ptr<LevelDataRemote> levelDataRemoteDF;
    std::atomic<std::shared_ptr<LevelDataRemote>> levelDataRemote;

private:
    static std::set<std::string>& OtherKeys();
    void LoadDefaults();
    void FetchStep();
    void ReadValues();
    // The daily ad limits of the live IAPConfig go to the player data.
    void CopyAdLimits();
    // Parses `text` into the live record of `key`; false keeps the record.
    bool TakeValue(const std::string& key, const std::string& text);

    // Shared with the fetch callback, which may run after this component is gone.
    std::shared_ptr<std::atomic<bool>> remoteFetchCompleted = std::make_shared<std::atomic<bool>>(false);
    static std::atomic<bool> remoteGetDataCompleted;
    static std::optional<std::string> tuningUrlOverride;
};

// Logs through the tuning tag: "Tag Ombrix log {0}".
void TuningLog(const std::string& message);
