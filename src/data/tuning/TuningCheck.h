#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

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

// What a tuning record may hold. A record that would stop play (or overflow the arithmetic done on it) is
// refused as a whole: each check says why, or nothing when the record is fine.
class TuningCheck {
public:
    // Fruit kinds are 0..kFruitKinds - 1.
    static constexpr int kFruitKinds = 11;
    // Longest loading cover of the ads code, in seconds.
    static constexpr float kMaxTimeLoading = 10.0f;
    // Largest coin factor (coins per combo step, per level won).
    static constexpr float kMaxCoinFactor = 1000.0f;
    // Most fruits one order may ask for.
    static constexpr int kMaxOrderNumber = 100000;

    // Every number of `json` fits a 32-bit integer (so converting it to any field is defined).
    static std::optional<std::string> Numbers(const nlohmann::json& json);

    static std::optional<std::string> Check(const ApiInfor& record);
    static std::optional<std::string> Check(const GameRemote& record);
    static std::optional<std::string> Check(const SkinConfig& record);
    static std::optional<std::string> Check(const IAPConfig& record);
    static std::optional<std::string> Check(const ListTimeResourceStats& record);
    static std::optional<std::string> Check(const ItemBoosterConfig& record);
    static std::optional<std::string> Check(const LevelDataRemote& record);
    // Nothing in these can stop play.
    static std::optional<std::string> Check(const StoreConfig&) { return std::nullopt; }
    static std::optional<std::string> Check(const AdsConfig&) { return std::nullopt; }
    static std::optional<std::string> Check(const VictoryConfig&) { return std::nullopt; }
    static std::optional<std::string> Check(const LoseConfig&) { return std::nullopt; }
};
