#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/GameLine.h"

// Plays games in worker processes of this same program, a few at a time: each runs one headless bot game with
// a fresh player in a scratch data folder (in memory when it can, saved without disk syncs).
class SimRunner {
public:
    struct Setup {
        std::vector<uint64_t> seeds;
        std::string mode = "endless";
        // The bot's play: greedy, random or careful.
        std::string bot = "greedy";
        // Level mode: games start at levels firstLevel..lastLevel, spread by seed (LevelOf); 0 starts each
        // at level 1, as a new player does.
        int firstLevel = 0, lastLevel = 0;
        // The tuning document (key to JSON text) every game starts with; empty: the shipped defaults.
        std::string tuningDocument;
        int jobs = 1;
        // Simulated seconds after which an unfinished game is ended.
        double secondsCap = 3600.0;
        bool progress = false;
    };

    // The games of `setup.seeds`, in seed order.
    static std::vector<GameLine> Run(const Setup& setup);
    // The level the game of `seed` starts at; 0 when the setup spreads none.
    static int LevelOf(const Setup& setup, uint64_t seed);
    // The tuning document in `path` in the served shape, or nothing with `why`.
    static std::optional<std::string> ReadTuning(const std::string& path, std::string& why);

private:
    static GameLine PlayOne(const Setup& setup, uint64_t seed);
};
