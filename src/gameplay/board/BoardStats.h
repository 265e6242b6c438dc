#pragma once

#include <algorithm>
#include <vector>

#include "gameplay/fruit/FruitInfo.h"

// Counts of one run of the board, for reports and bots.
struct BoardStats {
    int drops = 0;
    int merges = 0;
    int maxKind = -1;
    std::vector<int> spawnedKinds;  // fruits dropped from the top, by kind
    std::vector<int> newKinds;      // kinds introduced in endless games, in order

    // A fruit of `kind` dropped; `kinds` is the catalogue's size.
    void CountDrop(int kind, int kinds) {
        // The knife is a booster, not a fruit drop.
        if (kind == FruitInfo::kKnifeId) return;
        ++drops;
        if (kind < 0 || kind >= kinds) return;
        spawnedKinds.resize(size_t(kinds), 0);
        ++spawnedKinds[size_t(kind)];
        maxKind = std::max(maxKind, kind);
    }
    // A merge made a fruit of `kind`.
    void CountMerge(int kind) {
        ++merges;
        maxKind = std::max(maxKind, kind);
    }
};
