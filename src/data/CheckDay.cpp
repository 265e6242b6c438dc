/*
 * Resets the daily and weekly score lists when their stored date is out of date, and ranks new
 * scores. A check that finds an old date writes today's date to GameData, then a zero-filled copy
 * of the list. Without a GameData the checks do nothing, and the SetRank methods change only the
 * caller's list.
 */
#include "data/CheckDay.h"

#include <algorithm>

#include "data/GameData.h"

namespace Ombrix::Game {

using Helper::DateTime;

void CheckDay::Start() {
    CheckToDay();
    CheckWeek();
}

void CheckDay::CheckToDay() {
    GameData* data = GameData::Instance();
    if (!data) return;
    const DateTime now = DateTime::Now();
    if (data->CurrentDay().DayOfYear() == now.DayOfYear()) return;
    data->SetCurrentDay(now);
    auto list = data->ListScoreRankToday();
    // Zeroing keeps the length, which matters because InsertScore never grows a list.
    std::fill(list.begin(), list.end(), 0);
    data->SetListScoreRankToday(std::move(list));
}

void CheckDay::CheckWeek() {
    GameData* data = GameData::Instance();
    if (!data) return;
    const DateTime now = DateTime::Now();
    const DateTime last = data->DayCheckWeek();
    // With the last reset on Wednesday, day 100, Friday, day 102, is the same week. Monday, day
    // 105, is less than 7 days later, but 1 < 3 makes it a new week.
    const bool sameWeek = now.Year() == last.Year() && now.DayOfYear() - last.DayOfYear() < 7 &&
                          now.DayOfWeek() >= last.DayOfWeek();
    if (sameWeek) return;
    data->SetDayCheckWeek(now);
    auto list = data->ListScoreRankWeek();
    std::fill(list.begin(), list.end(), 0);
    data->SetListScoreRankWeek(std::move(list));
}

bool CheckDay::InsertScore(int32_t score, std::vector<int32_t>& list, bool strictlyGreater) {
    for (size_t i = 0; i < list.size(); ++i) {
        // With {50, 30, 10} a score of 10 enters and returns true when ties count, but returns
        // false under strictlyGreater. An empty list takes nothing.
        if (strictlyGreater ? list[i] < score : list[i] <= score) {
            // Shifts from the back so that no entry is overwritten before it is copied.
            for (size_t k = list.size() - 1; k > i; --k) list[k] = list[k - 1];
            list[i] = score;
            return true;
        }
    }
    return false;
}

void CheckDay::SetRankToDay(int32_t score, std::vector<int32_t>& list) {
    InsertScore(score, list, false);
    if (GameData* data = GameData::Instance()) data->SetListScoreRankToday(list);
}

void CheckDay::SetRankWeek(int32_t score, std::vector<int32_t>& list) {
    InsertScore(score, list, false);
    if (GameData* data = GameData::Instance()) data->SetListScoreRankWeek(list);
}

void CheckDay::SetRankTotal(int32_t score, std::vector<int32_t>& list) {
    InsertScore(score, list, true);
    if (GameData* data = GameData::Instance()) data->SetListScoreRank(list);
}

}  // namespace Ombrix::Game
