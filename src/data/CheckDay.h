#pragma once

#include <cstdint>
#include <vector>

#include "frame/SingletonComponent.h"

namespace Ombrix::Game {

// The rank lists' calendar: the today list empties on a new day of the year, the week list when a new week
// (Sunday to Saturday) or a new year begins. Checks run when this component starts and after a lost game's
// score is shown, never at midnight on their own. Keeps no state: everything lives in GameData.
class CheckDay : public SingletonComponent<CheckDay> {
public:
    void Start() override;

    // Empties the today list when the day of the year differs from the one it belongs to.
    void CheckToDay();
    // Empties the week list unless the last reset was earlier this week of this year.
    void CheckWeek();

    // Insert `score` into `list` (kept in descending order, the last entry drops out) and store it as the
    // today, week or all-time list, in one write. The list is stored even when the score did not enter it.
    void SetRankToDay(int32_t score, std::vector<int32_t>& list);
    void SetRankWeek(int32_t score, std::vector<int32_t>& list);
    void SetRankTotal(int32_t score, std::vector<int32_t>& list);

    // The insertion rule alone: the first entry not greater than (or, with `strictlyGreater`, smaller than)
    // the score takes it. True when the score entered the list.
    static bool InsertScore(int32_t score, std::vector<int32_t>& list, bool strictlyGreater);
};

}  // namespace Ombrix::Game
