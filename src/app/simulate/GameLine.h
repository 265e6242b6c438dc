#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One simulated game as the simulator writes it: a JSON object per line.
struct GameLine {
    uint64_t seed = 0;
    int drops = 0;
    int merges = 0;
    int maxKind = -1;
    int score = 0;
    double simSeconds = 0.0;
    int level = 0;      // the level mode level the game started at; 0 in endless
    int levelsWon = 0;  // levels won before the game ended
    std::map<std::string, int> boostersUsed;
    int coins = 0;
    std::string reason;          // "lost", "won" (a level), "time" (the cap on simulated time) or "failed"
    std::string bot = "greedy";  // the bot's play: greedy, random or careful

    nlohmann::ordered_json ToJson() const;
    // A line of the simulator's output; nothing, with `why`, when it is not one.
    static std::optional<GameLine> Parse(const std::string& text, std::string& why);
    // The line of one game from the game's own report; in level mode the first level is `startLevel` when
    // the game was started there (a level past the last plays the last), else the one the report ends on less
    // the levels won.
    static GameLine FromReport(uint64_t seed, const nlohmann::json& report, bool levelMode,
                               int startLevel = 0);
};
