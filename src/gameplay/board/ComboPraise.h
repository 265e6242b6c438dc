#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

struct BoardSetup;
namespace Ombrix::ObjectPool {
class BasePooling;
}

// What a run of merges shows: the combo texts stacked down from their start, praise words with their voice
// from the fourth merge of a combo, the merge bursts and, in level mode, coins for each combo.
class ComboPraise {
public:
    explicit ComboPraise(const BoardSetup& setup) : setup_(setup) {}

    // Where the next combo text appears.
    Ombrix::Engine::Vector3 currentPositionCombo;
    // Coins per combo step in level mode (tuned).
    float coinEarnCombo = 1.0f;

    // A merge made combo `combo` (2 or more) at `positionContact`.
    void AddCombo(int32_t combo, Ombrix::Engine::Vector3 positionContact, bool levelMode);
    // A merge burst at `posVfx`, one of two looks drawn at random.
    void ShowVfxCombo(Ombrix::Engine::Vector3 posVfx, float scale);
    // A fruit was dropped: the next combo text starts from the top again.
    void ResetPosition();

private:
    // A new text takes the place of any still showing where it appears (a new chain starts at the top).
    void ClearSpot(Ombrix::Engine::Vector3 at);

    const BoardSetup& setup_;
    std::vector<Ombrix::Engine::Ref<Ombrix::ObjectPool::BasePooling>> texts_;
};
