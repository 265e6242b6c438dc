/*
 * Refuses tuning values that would break play or overflow later arithmetic. Numbers walks raw JSON
 * and tests that each number in it fits a 32-bit integer; the Check overloads test fields of a
 * converted record against their ranges. For the conversion to be defined, Numbers has to pass
 * before the record is made from the JSON. A function stops at the first bad value and returns a
 * sentence about it, while an empty optional means nothing was refused. No state is kept between
 * calls.
 */
#include "data/tuning/TuningCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

std::string Text(int64_t value) {
    return std::to_string(value);
}

// Both ends count as inside: with 0..100, the value 100 passes and 101 gives "is 101, not in
// 0..100". The 64-bit parameters take any int32_t unchanged.
std::optional<std::string> Outside(const char* name, int64_t value, int64_t lo, int64_t hi) {
    if (value >= lo && value <= hi) return std::nullopt;
    return std::string(name) + " is " + Text(value) + ", not in " + Text(lo) + ".." + Text(hi);
}

// The upper bound is the largest int32_t, so for a 32-bit field only a value below zero can fail.
std::optional<std::string> Negative(const char* name, int64_t value) {
    return Outside(name, value, 0, std::numeric_limits<int32_t>::max());
}

}  // namespace

std::optional<std::string> TuningCheck::Numbers(const nlohmann::json& json) {
    // Iterative, so a deeply nested value cannot exhaust the stack.
    std::vector<const nlohmann::json*> pending{&json};
    while (!pending.empty()) {
        const nlohmann::json* j = pending.back();
        pending.pop_back();
        if (j->is_structured()) {
            for (const auto& child : *j) pending.push_back(&child);
        } else if (j->is_number_unsigned()) {
            // Compared as unsigned: read as int64_t, 18446744073709551615 would become -1 and pass
            // the test.
            if (j->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
                return j->dump() + " does not fit a 32-bit integer";
        } else if (j->is_number_integer()) {
            int64_t n = j->get<int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                return j->dump() + " does not fit a 32-bit integer";
        } else if (j->is_number_float()) {
            // The fraction is cut off on conversion, so 2147483647.9 and -2147483648.9 still fit,
            // while 2147483648.0 does not.
            double d = j->get<double>();
            // Truncated toward zero, it must still fit.
            if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0)
                return j->dump() + " does not fit a 32-bit integer";
        }
    }
    return std::nullopt;
}

std::optional<std::string> TuningCheck::Check(const ApiInfor& record) {
    // Written as a negated range test so that NaN, for which these comparisons are false, is
    // refused too.
    if (!(record.TimeLoading >= 0.0f && record.TimeLoading <= kMaxTimeLoading))
        return "TimeLoading is " + std::to_string(record.TimeLoading) + " s, not in 0.." +
               std::to_string(int(kMaxTimeLoading)) + " s";
    return std::nullopt;
}

std::optional<std::string> TuningCheck::Check(const GameRemote& record) {
    // Percentages: their sums on the board stay far from overflow.
    for (int32_t percent : record.ListPercentRandomSpawnFruit)
        if (auto why = Outside("an entry of ListPercentRandomSpawnFruit", percent, 0, 100)) return why;
    // Unlike the entries of the list above, this change in percent may be negative.
    if (auto why = Outside("PercentIncreaseRandomFruitFirstTime", record.PercentIncreaseRandomFruitFirstTime,
                           -100, 100))
        return why;
    // Coins are these times a count of merges or levels, made a 32-bit integer.
    const std::pair<const char*, float> factors[] = {{"CoinEarnCombo", record.CoinEarnCombo},
                                                     {"CoinEarnEndLevel", record.CoinEarnEndLevel}};
    // NaN fails here as well, because the whole range condition is negated rather than split into
    // two tests for being outside.
    for (const auto& [name, value] : factors)
        if (!(value >= 0.0f && value <= kMaxCoinFactor))
            return std::string(name) + " is " + std::to_string(value) + ", not in 0.." +
                   std::to_string(int(kMaxCoinFactor));
    return std::nullopt;
}

std::optional<std::string> TuningCheck::Check(const SkinConfig& record) {
    for (int32_t price : record.ListPriceCoin)
        if (auto why = Negative("a price of ListPriceCoin", price)) return why;
    return std::nullopt;
}

std::optional<std::string> TuningCheck::Check(const IAPConfig& record) {
    return Negative("CoinAdsAmount", record.CoinAdsAmount);
}

// A resource that doesn't restore may keep a restoreDuration of 0, which is also what a missing
// member reads as; with canRestoreValue on, the same 0 refuses the record.
std::optional<std::string> TuningCheck::Check(const ListTimeResourceStats& record) {
    for (const TimeResourceStats& stats : record.listAllTimeResourceStats) {
        if (auto why = Negative("maxValue", stats.maxValue)) return why;
        if (auto why = Negative("restoreValueOneTime", stats.restoreValueOneTime)) return why;
        // A restore every 0 seconds would never end its catching up.
        if (stats.canRestoreValue)
            if (auto why =
                    Outside("restoreDuration", stats.restoreDuration, 1, std::numeric_limits<int32_t>::max()))
                return why;
    }
    return std::nullopt;
}

std::optional<std::string> TuningCheck::Check(const ItemBoosterConfig& record) {
    const std::pair<const char*, int32_t> values[] = {
        {"KnifeRewardAdsAmount", record.KnifeRewardAdsAmount},
        {"ForkRewardAdsAmount", record.ForkRewardAdsAmount},
        {"ShuffleRewardAdsAmount", record.ShuffleRewardAdsAmount},
        {"DestroyBaseFruitRewardAdsAmount", record.DestroyBaseFruitRewardAdsAmount},
        {"PriceItemKnife", record.PriceItemKnife},
        {"PriceItemFork", record.PriceItemFork},
        {"PriceItemShuffer", record.PriceItemShuffer},
        {"PriceItemDestroyType", record.PriceItemDestroyType},
    };
    for (const auto& [name, value] : values)
        if (auto why = Negative(name, value)) return why;
    return std::nullopt;
}

std::optional<std::string> TuningCheck::Check(const LevelDataRemote& record) {
    // An order for a kind that does not exist, or for more fruits than a game makes, can never be met.
    for (const FruitOrder& level : record.listLevelDataFruit)
        for (const AFruitOrder& order : level.listFruitOrder) {
            // With 11 kinds the highest id accepted is 10. A number of 0 is accepted.
            if (auto why = Outside("an order's idFruit", order.idFruit, 0, kFruitKinds - 1)) return why;
            if (auto why = Outside("an order's number", order.number, 0, kMaxOrderNumber)) return why;
        }
    return std::nullopt;
}
