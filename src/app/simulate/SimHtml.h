#pragma once

#include <string>
#include <vector>

#include "app/simulate/GameLine.h"
#include "app/simulate/SimSummary.h"

// A page for a designer: two tunings' games side by side, in charts.
class SimHtml {
public:
    struct Run {
        std::string name;
        std::vector<GameLine> games;
        SimSummary summary;
    };
    static std::string Page(const Run& a, const Run& b, const std::string& comparison);
};
