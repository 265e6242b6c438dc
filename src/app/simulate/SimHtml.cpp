/*
 * Builds a self-contained HTML page that compares two runs, with charts drawn as inline SVG. Page
 * writes the header and the comparison text, then appends the charts in order. Histogram reduces a
 * per-game figure to shares per bin and hands them to Bars, which also draws the ready-made
 * percentages for kinds and levels. Run a takes the first colour and the left bar throughout, run
 * b the second colour and the right bar. Text from outside goes through Escape before it enters
 * the markup.
 */
#include "app/simulate/SimHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr const char* kColourA = "#e8743b";
constexpr const char* kColourB = "#3b8be8";

// Replaces the characters that HTML and SVG read as markup. Working one character at a time means
// the & of an entity just written is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One decimal serves both coordinates and shown values, so 36.375 is written as 36.4.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Bars of two series over the same labels, in one SVG.
std::string Bars(const std::string& title, const std::vector<std::string>& labels,
                 const std::vector<double>& a, const std::vector<double>& b, const std::string& unit) {
    const double width = 640, height = 260, left = 48, bottom = 40, top = 30;
    double most = 0;
    for (double v : a) most = std::max(most, v);
    for (double v : b) most = std::max(most, v);
    // The tallest bar sets the scale. With no positive value the scale becomes 1, so the division
    // by it below stays defined and zero bars are drawn flat.
    if (most <= 0) most = 1;
    // Each label gets an equal slot of the 582 units right of the axis: 16 labels give 36.375
    // each, with bars 14.55 wide.
    const double slot = (width - left - 10) / double(std::max<size_t>(1, labels.size()));
    const double bar = std::max(1.0, slot * 0.4);
    std::string svg = "<svg viewBox=\"0 0 640 260\" width=\"640\" height=\"260\" role=\"img\">";
    svg += "<text x=\"" + Num(left) + "\" y=\"18\" class=\"t\">" + Escape(title) + "</text>";
    const double plot = height - bottom - top;
    for (int i = 0; i <= 4; ++i) {
        // SVG y grows downwards, so the zero line (i = 0) lies at 220 and the line of the largest
        // value (i = 4) at 30.
        double y = top + plot * (1.0 - i / 4.0);
        svg += "<line x1=\"" + Num(left) + "\" x2=\"630\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) +
               "\" class=\"g\"/>";
        svg += "<text x=\"" + Num(left - 6) + "\" y=\"" + Num(y + 4) + "\" class=\"a\" text-anchor=\"end\">" +
               Num(most * i / 4.0) + Escape(unit) + "</text>";
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        // A tenth of the slot is left free on each side; the two bars of 0.4 fill the rest, unless
        // the one-unit minimum width applies.
        double x = left + slot * double(i) + slot * 0.1;
        auto column = [&](double v, double dx, const char* colour) {
            double h = plot * v / most;
            svg += "<rect x=\"" + Num(x + dx) + "\" y=\"" + Num(top + plot - h) + "\" width=\"" + Num(bar) +
                   "\" height=\"" + Num(h) + "\" fill=\"" + colour + "\"><title>" + Num(v) + Escape(unit) +
                   "</title></rect>";
        };
        // A series shorter than the labels is drawn as zero for the rest instead of being read
        // past its end.
        column(i < a.size() ? a[i] : 0, 0, kColourA);
        column(i < b.size() ? b[i] : 0, bar, kColourB);
        // Beyond 12 labels only those with an even index are written, so that they do not run into
        // each other; the bars are all drawn.
        if (labels.size() <= 12 || i % 2 == 0)
            svg += "<text x=\"" + Num(x + bar) + "\" y=\"" + Num(height - bottom + 16) +
                   "\" class=\"a\" text-anchor=\"middle\">" + Escape(labels[i]) + "</text>";
    }
    return svg + "</svg>";
}

// Histograms of one figure of both runs over shared bins.
std::string Histogram(const std::string& title, const SimHtml::Run& a, const SimHtml::Run& b,
                      const std::function<double(const GameLine&)>& figure) {
    // The range spans both runs, so that a bin means the same figures for each and the paired bars
    // can be compared.
    double lo = INFINITY, hi = -INFINITY;
    for (const auto* run : {&a, &b})
        for (const GameLine& g : run->games) {
            lo = std::min(lo, figure(g));
            hi = std::max(hi, figure(g));
        }
    // With no games in either run the limits are still infinite; zero gives finite labels and
    // empty bins.
    if (!std::isfinite(lo)) lo = hi = 0;
    const int bins = 16;
    // When all games have the same figure the range has no width; a step of 1 avoids dividing by
    // zero and puts them all in the first bin.
    const double step = hi > lo ? (hi - lo) / bins : 1.0;
    std::vector<double> ca(bins, 0), cb(bins, 0);
    std::vector<std::string> labels;
    for (int i = 0; i < bins; ++i) {
        double at = lo + step * i;
        // A label is the lower edge of its bin. Steps of 5 or more are labelled in whole numbers,
        // since the decimals would add nothing.
        labels.push_back(step >= 5 ? std::to_string(long(std::lround(at))) : Num(at));
    }
    auto fill = [&](const SimHtml::Run& run, std::vector<double>& counts) {
        for (const GameLine& g : run.games) {
            // The largest figure would fall one past the end and is kept in the last bin: from 0
            // to 160 the step is 10, and 160 gives 16, held to 15.
            int i = std::min(bins - 1, int((figure(g) - lo) / step));
            // Each game adds its percentage of its own run, so runs of different sizes compare:
            // one game of 200 adds 0.5.
            counts[size_t(std::max(0, i))] += 100.0 / std::max<size_t>(1, run.games.size());
        }
    };
    fill(a, ca);
    fill(b, cb);
    return Bars(title, labels, ca, cb, "%");
}

}  // namespace

std::string SimHtml::Page(const Run& a, const Run& b, const std::string& comparison) {
    std::string page = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Orchard Tumble balance: )" +
                       Escape(a.name) + " vs " + Escape(b.name) + R"(</title>
<style>
body { font-family: "DejaVu Sans", sans-serif; background: #fdf6e9; color: #4a3b2a; margin: 24px; }
h1 { font-size: 22px; } .k span { display: inline-block; width: 12px; height: 12px; margin: 0 6px 0 16px; }
pre { background: #fff; padding: 12px; border-radius: 8px; font-size: 13px; }
.charts { display: flex; flex-wrap: wrap; gap: 16px; } svg { background: #fff; border-radius: 8px; }
.t { font-size: 14px; font-weight: bold; fill: #4a3b2a; } .a { font-size: 10px; fill: #7a6a58; }
.g { stroke: #eee2cc; }
</style></head><body>
<h1>Balance: )" + Escape(a.name) +
                       " vs " + Escape(b.name) + R"(</h1>
<p class="k"><span style="background:)" +
                       kColourA + R"("></span>)" + Escape(a.name) + R"(<span style="background:)" + kColourB +
                       R"("></span>)" + Escape(b.name) + "</p>\n<pre>" + Escape(comparison) +
                       "</pre>\n<div class=\"charts\">\n";
    page += Histogram("Score (share of games)", a, b, [](const GameLine& g) { return double(g.score); });
    page += Histogram("Game length, simulated seconds (share of games)", a, b,
                      [](const GameLine& g) { return g.simSeconds; });
    std::vector<std::string> kinds;
    std::vector<double> ka, kb;
    for (size_t k = 0; k < 11; ++k) {
        kinds.push_back(std::to_string(k));
        // The summary holds shares from 0 to 1, the chart shows percent. A summary with fewer
        // kinds gives zero for the others.
        ka.push_back(k < a.summary.reachedKind.size() ? a.summary.reachedKind[k] * 100.0 : 0);
        kb.push_back(k < b.summary.reachedKind.size() ? b.summary.reachedKind[k] * 100.0 : 0);
    }
    page += Bars("Games reaching each kind", kinds, ka, kb, "%");
    // Collects the levels of both runs in ascending order. A level that only one run has keeps 0
    // for the other.
    std::map<int, std::pair<double, double>> rates;
    for (const auto& [l, r] : a.summary.levels) rates[l].first = r.Rate() * 100.0;
    for (const auto& [l, r] : b.summary.levels) rates[l].second = r.Rate() * 100.0;
    // Endless games record no levels, so their page has no win rate chart.
    if (!rates.empty()) {
        std::vector<std::string> levels;
        std::vector<double> ra, rb;
        for (const auto& [l, pair] : rates) {
            levels.push_back(std::to_string(l));
            ra.push_back(pair.first);
            rb.push_back(pair.second);
        }
        page += Bars("Win rate per level", levels, ra, rb, "%");
    }
    return page + "</div>\n</body></html>\n";
}
