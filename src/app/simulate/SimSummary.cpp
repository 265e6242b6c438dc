/*
 * Condenses a list of games into figures that can be printed, stored or compared. Of collects each
 * figure into its own list, reduces the lists through SpreadOf and Quantile, and counts kinds
 * reached and levels won along the way. ToJson, ToText and Compare then only read the finished
 * summary. Shares and rates are kept from 0 to 1 and become percentages only in the text forms.
 */
#include "app/simulate/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

constexpr int kKinds = 11;

// Takes its own copy because Quantile needs sorted values and the caller's list should keep its
// order. An empty list leaves the spread at zeros.
SimSummary::Spread SpreadOf(std::vector<double> values) {
    SimSummary::Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / double(values.size());
    s.median = SimSummary::Quantile(values, 0.5);
    s.p10 = SimSummary::Quantile(values, 0.1);
    s.p90 = SimSummary::Quantile(values, 0.9);
    return s;
}

nlohmann::ordered_json SpreadJson(const SimSummary::Spread& s) {
    return {{"mean", s.mean}, {"median", s.median}, {"p10", s.p10}, {"p90", s.p90}};
}

// Unused trailing arguments are ignored by printf formatting, so a format may take from one to
// four numbers, each as a double. Text beyond 159 characters is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

double SimSummary::Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    // The quantile falls at a fractional index: for 10, 20, 30, 40, 50 and q = 0.9 it is 3.6,
    // giving 40 + 10 * 0.6 = 46.
    double at = q * double(sorted.size() - 1);
    size_t below = size_t(std::floor(at));
    // At the last value there is no next neighbour, so it stands in for its own and the difference
    // is zero.
    size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

SimSummary SimSummary::Of(std::vector<GameLine> games) {
    std::sort(games.begin(), games.end(),
              [](const GameLine& a, const GameLine& b) { return a.seed < b.seed; });
    SimSummary s;
    s.count = int(games.size());
    std::vector<double> score, drops, length, kind;
    s.reachedKind.assign(kKinds, 0.0);
    std::set<std::string> bots;
    // The set drops duplicates and sorts the names, which gives the joined text a fixed order.
    for (const GameLine& g : games) bots.insert(g.bot);
    for (const std::string& bot : bots) s.bots += (s.bots.empty() ? "" : ", ") + bot;
    for (const GameLine& g : games) {
        score.push_back(g.score);
        drops.push_back(g.drops);
        length.push_back(g.simSeconds);
        kind.push_back(g.maxKind);
        // Cumulative: a game whose highest kind is 3 counts for kinds 0 to 3, and one with -1 for
        // none.
        for (int k = 0; k < kKinds && k <= g.maxKind; ++k) s.reachedKind[size_t(k)] += 1.0;
        if (g.level > 0) {
            // Every level from the first was played; all but the last, on which the game ended, were won.
            for (int l = g.level; l <= g.level + g.levelsWon; ++l) {
                bool ended = l == g.level + g.levelsWon;
                // The final level counts as played only when it was lost. A game stopped by the
                // time cap says nothing about whether that level would have been won, so it is
                // left out of the rate.
                if (ended && g.reason != "lost") continue;
                ++s.levels[l].played;
                if (!ended) ++s.levels[l].won;
            }
        }
    }
    // Turns counts into shares; with no games they stay at zero rather than being divided by zero.
    if (s.count > 0)
        for (double& share : s.reachedKind) share /= double(s.count);
    s.score = SpreadOf(score);
    s.drops = SpreadOf(drops);
    s.length = SpreadOf(length);
    s.maxKind = SpreadOf(kind);
    return s;
}

nlohmann::ordered_json SimSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["count"] = count;
    j["bots"] = bots;
    j["score"] = SpreadJson(score);
    j["drops"] = SpreadJson(drops);
    j["lengthSeconds"] = SpreadJson(length);
    j["maxKind"] = SpreadJson(maxKind);
    j["reachedKind"] = reachedKind;
    nlohmann::ordered_json levelRates = nlohmann::ordered_json::object();
    // JSON object keys are strings, so the level number is converted; the ordered type keeps the
    // map's numeric order, with 2 before 10.
    for (const auto& [level, rate] : levels)
        levelRates[std::to_string(level)] = {
            {"played", rate.played}, {"won", rate.won}, {"rate", rate.Rate()}};
    j["levels"] = levelRates;
    return j;
}

std::string SimSummary::ToText() const {
    std::string out = "games " + std::to_string(count) + "\n";
    if (!bots.empty()) out += "bot " + bots + "\n";
    out += std::string(14, ' ') + "      mean    median       p10       p90\n";
    auto row = [&](const std::string& name, const Spread& s) {
        // Pads names to the 14 columns the heading leaves free; a longer name still gets one space
        // before its figures.
        out += name + std::string(name.size() < 14 ? 14 - name.size() : 1, ' ');
        out += Format("%10.1f%10.1f%10.1f%10.1f\n", s.mean, s.median, s.p10, s.p90);
    };
    row("score", score);
    row("drops", drops);
    row("length (s)", length);
    row("highest kind", maxKind);
    out += "reaching kind:";
    for (size_t k = 0; k < reachedKind.size(); ++k) out += Format(" %.0f%%", reachedKind[k] * 100.0);
    out += "\n";
    for (const auto& [level, rate] : levels)
        out += "level " + std::to_string(level) + ": won " + std::to_string(rate.won) + " of " +
               std::to_string(rate.played) + Format(" (%.0f%%)\n", rate.Rate() * 100.0);
    return out;
}

std::string SimSummary::Compare(const SimSummary& a, const SimSummary& b, const std::string& nameA,
                                const std::string& nameB) {
    char head[200];
    std::snprintf(head, sizeof head, "%-28s %12s | %s\n", "", nameA.c_str(), nameB.c_str());
    std::string out = head;
    auto line = [&](const std::string& what, double x, double y) {
        char text[200];
        // The bracketed difference is the second run minus the first, with its sign shown: 40
        // against 55 gives +15.0.
        std::snprintf(text, sizeof text, "%-28s %12.1f | %-12.1f (%+.1f)\n", what.c_str(), x, y, y - x);
        out += text;
    };
    line("games", a.count, b.count);
    line("median score", a.score.median, b.score.median);
    line("median drops", a.drops.median, b.drops.median);
    line("median length (s)", a.length.median, b.length.median);
    line("median highest kind", a.maxKind.median, b.maxKind.median);
    // The last entry is the highest kind tracked, so its share is that of the games that got all
    // the way up.
    double melonA = a.reachedKind.empty() ? 0 : a.reachedKind.back() * 100.0;
    double melonB = b.reachedKind.empty() ? 0 : b.reachedKind.back() * 100.0;
    line("reaching the watermelon (%)", melonA, melonB);
    // Merges the levels of both runs so that each has one row; a run without that level has a zero
    // LevelRate, whose rate is 0.
    std::map<int, std::pair<LevelRate, LevelRate>> levels;
    for (const auto& [l, r] : a.levels) levels[l].first = r;
    for (const auto& [l, r] : b.levels) levels[l].second = r;
    for (const auto& [l, pair] : levels) {
        line("win rate, level " + std::to_string(l) + " (%)", pair.first.Rate() * 100.0,
             pair.second.Rate() * 100.0);
    }
    return out;
}
