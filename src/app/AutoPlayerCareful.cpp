/*
 * Scores a set of x positions for a drop and returns the best. ChooseX lists the candidates, Weigh
 * asks LandAt for the first contact at each and turns it into points, and a small random amount
 * settles near ties. It keeps no state besides the caller's random source.
 */
#include "app/AutoPlayerCareful.h"

#include <algorithm>
#include <cmath>

namespace {

bool Wanted(const std::vector<int>& wanted, int kind) {
    return std::find(wanted.begin(), wanted.end(), kind) != wanted.end();
}

float FloorOf(const std::vector<AutoPlayerCareful::Piece>& pile, const AutoPlayerCareful::Box& box) {
    // The lowest fruit rests on the floor; an empty box's floor lies well below the line.
    float floor = box.deadY - 12.0f;
    bool any = false;
    for (const auto& p : pile) {
        floor = any ? std::min(floor, p.y - p.r) : p.y - p.r;
        any = true;
    }
    return floor;
}

}  // namespace

AutoPlayerCareful::Landing AutoPlayerCareful::LandAt(const std::vector<Piece>& pile, float x, float r) {
    Landing landing;
    bool any = false;
    for (const Piece& p : pile) {
        float reach = r + p.r, dx = std::fabs(p.x - x);
        if (dx >= reach) continue;
        float y = p.y + std::sqrt(reach * reach - dx * dx);
        if (!any || y > landing.y) {
            landing.y = y;
            landing.hit = &p;
            any = true;
        }
    }
    return landing;
}

float AutoPlayerCareful::Weigh(const std::vector<Piece>& pile, const Box& box, int kind, float r, float x,
                               const std::vector<int>& wanted) {
    const float floor = FloorOf(pile, box);
    Landing landing = LandAt(pile, x, r);
    if (!landing.hit) landing.y = floor + r;
    float score = 0.0f;
    if (const Piece* hit = landing.hit) {
        if (hit->kind == kind && hit->down) {
            // Merging kind 3 scores 124, or 184 when kind 4 is wanted.
            score += 100.0f + 8.0f * float(kind);
            if (Wanted(wanted, kind + 1)) score += 60.0f;
        } else if (hit->kind < kind) {
            // A smaller fruit under a bigger one is hard to reach again.
            score -= 6.0f * float(kind - hit->kind);
        } else if (hit->kind > kind + 1) {
            score -= 2.0f;
        }
    }
    // A fruit of the same kind beside the landing place: the drop may roll into it.
    for (const Piece& p : pile) {
        if (&p == landing.hit || p.kind != kind || !p.down) continue;
        float dx = p.x - x, dy = p.y - landing.y;
        if (std::sqrt(dx * dx + dy * dy) < (r + p.r) * 1.35f) {
            score += 25.0f;
            break;
        }
    }
    // Height: the pile's top after the drop, against the room left under the dead line.
    const float top = landing.y + r;
    // At least 1, so the division below cannot be by zero.
    const float room = std::max(box.deadY - floor, 1.0f);
    const float margin = box.deadY - top;
    score -= 20.0f * (top - floor) / room;
    // Starts when less than the fruit's diameter is left under the line. With a radius of 0.5, a
    // margin of 0.25 costs 112.5; at or over the line it costs the full 150.
    if (margin < 2.0f * r) score -= 150.0f * (1.0f - std::max(margin, 0.0f) / (2.0f * r));
    return score;
}

float AutoPlayerCareful::ChooseX(const std::vector<Piece>& pile, const Box& box, int kind, float r,
                                 const std::vector<int>& wanted, std::mt19937_64& rng) {
    // Raising hi to lo keeps the range valid for a fruit too wide for the box; the candidates then
    // all coincide.
    const float lo = box.minX + r + box.deltaX, hi = std::max(lo, box.maxX - r - box.deltaX);
    std::vector<float> xs;
    for (int c = 0; c < kColumns; ++c) xs.push_back(lo + (hi - lo) * float(c) / float(kColumns - 1));
    for (const Piece& p : pile)
        if (p.kind == kind && p.down) xs.push_back(std::clamp(p.x, lo, hi));
    std::uniform_real_distribution<float> tie(0.0f, 0.5f);
    float bestX = (lo + hi) * 0.5f, best = -1e30f;
    for (float x : xs) {
        // The added amount stays below 0.5, so it cannot overturn a larger difference in score.
        float score = Weigh(pile, box, kind, r, x, wanted) + tie(rng);
        if (score > best) {
            best = score;
            bestX = x;
        }
    }
    return bestX;
}
