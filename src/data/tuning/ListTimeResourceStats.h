#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "data/tuning/TimeResourceStats.h"

// Rules of every timed resource. A member missing from its JSON reads as zero, false or empty.
struct ListTimeResourceStats {
    std::vector<TimeResourceStats> listAllTimeResourceStats;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ListTimeResourceStats, listAllTimeResourceStats)
