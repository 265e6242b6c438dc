/*
 * Moves one simulated game between JSON and a GameLine, reading leniently: a figure that is
 * missing or of the wrong type becomes a default. FromReport builds the record from a game's own
 * report. Parse reuses it for the common figures of a stored line, then overwrites the fields a
 * stored line gives outright. ToJson writes the keys Parse reads, so a line survives the round
 * trip.
 */
#include "app/simulate/GameLine.h"

#include <algorithm>

namespace {

template <class T>
T Read(const nlohmann::json& json, const char* key, T fallback) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    try {
        // get throws when the value cannot convert, such as a string where an int is wanted; the
        // catch turns that into the fallback.
        return it->get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

nlohmann::ordered_json GameLine::ToJson() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["drops"] = drops;
    j["merges"] = merges;
    j["maxKind"] = maxKind;
    j["score"] = score;
    j["simSeconds"] = simSeconds;
    j["level"] = level;
    j["levelsWon"] = levelsWon;
    j["boostersUsed"] = boostersUsed;
    j["coins"] = coins;
    j["reason"] = reason;
    j["bot"] = bot;
    return j;
}

std::optional<GameLine> GameLine::Parse(const std::string& text, std::string& why) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    // Parsing with exceptions off gives a discarded value for bad text, which fails is_object as
    // well.
    if (!json.is_object() || !json.contains("seed") || !json["seed"].is_number_unsigned()) {
        why = "not a game line (a JSON object with a seed)";
        return std::nullopt;
    }
    // Level mode is passed as false because a stored line already holds its starting level;
    // nothing has to be worked back from an end level.
    GameLine line = FromReport(json["seed"].get<uint64_t>(), json, false);
    line.level = Read(json, "level", 0);
    line.levelsWon = Read(json, "levelsWon", 0);
    line.reason = Read<std::string>(json, "reason", "");
    // Lines written before the bot had a choice of play are the greedy bot's.
    line.bot = Read<std::string>(json, "bot", "greedy");
    return line;
}

GameLine GameLine::FromReport(uint64_t seed, const nlohmann::json& report, bool levelMode, int startLevel) {
    GameLine line;
    line.seed = seed;
    line.drops = Read(report, "drops", 0);
    line.merges = Read(report, "merges", 0);
    line.maxKind = Read(report, "maxKind", -1);
    line.score = Read(report, "score", 0);
    line.simSeconds = Read(report, "simSeconds", 0.0);
    line.levelsWon = levelMode ? Read(report, "levelsWon", 0) : 0;
    const int endLevel = Read(report, "level", 1);
    // Started at 50 with a report ending on 30, the level is 30; with no start given, ending on 4
    // after 3 wins gives 1.
    line.level = !levelMode       ? 0
                 : startLevel > 0 ? std::max(1, std::min(startLevel, endLevel))
                                  : std::max(1, endLevel - line.levelsWon);
    line.boostersUsed = Read(report, "boostersUsed", std::map<std::string, int>{});
    line.coins = Read(report, "coins", 0);
    // A loss outranks wins: a game that won two levels and lost the third is "lost".
    line.reason = Read(report, "lost", false) ? "lost" : line.levelsWon > 0 ? "won" : "time";
    return line;
}
