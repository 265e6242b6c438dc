#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate/GameLine.h"

// What a set of simulated games says: spread of the figures, the kinds reached, the levels won.
struct SimSummary {
    struct Spread {
        double mean = 0, median = 0, p10 = 0, p90 = 0;
    };

    int count = 0;
    // The bots' plays among the games, in name order, joined by ", ".
    std::string bots;
    Spread score, drops, length, maxKind;
    // Share of the games (0 to 1) whose highest kind reached at least each kind 0 to 10.
    std::vector<double> reachedKind;
    // Level mode: per level, games that played it and won it.
    struct LevelRate {
        int played = 0, won = 0;
        double Rate() const { return played ? double(won) / played : 0.0; }
    };
    std::map<int, LevelRate> levels;

    // The summary of `games`, whatever their order.
    static SimSummary Of(std::vector<GameLine> games);
    // The value at quantile `q` (0 to 1) of sorted `values`, between neighbours.
    static double Quantile(const std::vector<double>& sorted, double q);

    nlohmann::ordered_json ToJson() const;
    // A table for a person.
    std::string ToText() const;
    // Two summaries side by side with the differences that matter.
    static std::string Compare(const SimSummary& a, const SimSummary& b, const std::string& nameA,
                               const std::string& nameB);
};
