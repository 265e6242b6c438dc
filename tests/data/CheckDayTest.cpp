/*
 * Tests how scores enter the day, week and all-time lists, and when the passing of time empties
 * the first two. A score goes through the SetRank calls, which insert it and store the list;
 * CheckToDay and CheckWeek compare a stored date with the clock and, on a reset, zero their list
 * and store the new date. The tests replace the clock through DateTime::SetNowSource, so dates are
 * exact. Calling Start() again reloads the saved data, which shows what was really written.
 */
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "data/CheckDay.h"

using Ombrix::Engine::SceneObject;
using Ombrix::Game::CheckDay;
using Ombrix::Helper::DateTime;
using Ombrix::SaveData::eData;
using List = std::vector<int32_t>;

namespace {

class CheckDayTest : public SaveTest::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        data = Start();
        checkDay = SceneObject::Create("CheckDay")->AddComponent<CheckDay>();
    }

    // Computes the ticks once and captures them by value, so the clock stands still at that moment
    // until the source is set again. The hour defaults to noon, for tests where the time of day
    // does not matter.
    void SetNow(int year, int month, int day, int hour = 12) {
        int64_t ticks = DateTime::FromParts(year, month, day, hour, 0, 0).Ticks();
        DateTime::SetNowSource([ticks] { return ticks; });
    }

    GameData* data = nullptr;
    CheckDay* checkDay = nullptr;
};

// Insertion keeps the length of the list: the score moves lower entries down one place and the
// last one drops out. With 450 in {900, 800, 700, 600, 500, 400} the 400 is lost, a list of two
// stays at two, and an empty list stays empty.
TEST_F(CheckDayTest, AScoreTakesThePlaceOfTheFirstEntryItBeats) {
    struct Case {
        List before;
        int32_t score;
        List after;
    };
    const std::vector<Case> cases = {
        {{900, 500, 500, 100, 0, 0}, 500, {900, 500, 500, 500, 100, 0}},
        {{900, 500, 500, 100, 0, 0}, 1000, {1000, 900, 500, 500, 100, 0}},
        {{900, 800, 700, 600, 500, 400}, 450, {900, 800, 700, 600, 500, 450}},
        {{900, 800, 700, 600, 500, 400}, 10, {900, 800, 700, 600, 500, 400}},
        {{0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0}, 35, {35, 0, 0, 0, 0, 0}},
        {{50, 40}, 45, {50, 45}},
        {{}, 45, {}},
    };
    for (const Case& c : cases) {
        // Both modes share one expected list. Putting 500 before or after entries that are also
        // 500 gives the same numbers, so the flag cannot be told apart by the result.
        for (bool strict : {false, true}) {
            List list = c.before;
            CheckDay::InsertScore(c.score, list, strict);
            EXPECT_EQ(list, c.after) << "score " << c.score << (strict ? " (all time)" : "");
        }
    }
}

TEST_F(CheckDayTest, ALostGameEntersAllThreeListsAndEachIsStoredEvenUnchanged) {
    data->SetListScoreRank({900, 500, 500, 100, 0, 0});
    data->SetListScoreRankWeek({600, 0, 0, 0, 0, 0});
    // The today list was not filled above, so 500 lands on top of six zeros, while in the other
    // two lists it has to find its place among existing scores.
    checkDay->SetRankToDay(500, data->ListScoreRankToday());
    checkDay->SetRankWeek(500, data->ListScoreRankWeek());
    checkDay->SetRankTotal(500, data->ListScoreRank());
    EXPECT_EQ(data->ListScoreRankToday(), (List{500, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data->ListScoreRankWeek(), (List{600, 500, 0, 0, 0, 0}));
    EXPECT_EQ(data->ListScoreRank(), (List{900, 500, 500, 500, 100, 0}));
    EXPECT_EQ(FileText(eData::ListScoreRank), R"({"value":[900,500,500,500,100,0]})");

    // A score that enters nothing still writes each list.
    EXPECT_TRUE(Writes([&] { checkDay->SetRankToDay(0, data->ListScoreRankToday()); }));
    EXPECT_TRUE(Writes([&] { checkDay->SetRankTotal(0, data->ListScoreRank()); }));
    EXPECT_EQ(data->ListScoreRank(), (List{900, 500, 500, 500, 100, 0}));

    // Reloads from storage; the lists must come back as they were saved.
    data = Start();
    EXPECT_EQ(data->ListScoreRankWeek(), (List{600, 500, 0, 0, 0, 0}));
    EXPECT_EQ(data->ListScoreRank()[0], 900);  // the high score
}

TEST_F(CheckDayTest, AFreshInstallResetsTheWeekAndTheDayUnlessItIsTheFirstOfJanuary) {
    // The fixture's clock reads 14 March 2024; CheckDay's first frame runs both checks.
    data->SetListScoreRankToday({5, 4, 3, 2, 1, 0});
    data->SetListScoreRankWeek({5, 4, 3, 2, 1, 0});
    Frames(1);
    // A reset stores the full clock time, 9:30 here, and not just the date.
    EXPECT_EQ(data->CurrentDay().Ticks(), DateTime::FromParts(2024, 3, 14, 9, 30).Ticks());
    EXPECT_EQ(data->DayCheckWeek().Ticks(), DateTime::FromParts(2024, 3, 14, 9, 30).Ticks());
    EXPECT_EQ(data->ListScoreRankToday(), List(6, 0));
    EXPECT_EQ(data->ListScoreRankWeek(), List(6, 0));

    // Ticks 0 stand for midnight on 1 January of year 1. The day check looks at the day of the
    // year alone, so on 1 January 2025 it compares 1 with 1 and leaves list and date as they are.
    // The week check also looks at the year, 1 against 2025, and resets.
    data->SetCurrentDay(DateTime(0));
    data->SetDayCheckWeek(DateTime(0));
    data->SetListScoreRankToday({7, 0, 0, 0, 0, 0});
    data->SetListScoreRankWeek({7, 0, 0, 0, 0, 0});
    SetNow(2025, 1, 1);
    checkDay->CheckToDay();
    checkDay->CheckWeek();
    EXPECT_EQ(data->ListScoreRankToday(), (List{7, 0, 0, 0, 0, 0}));  // day 1 of the year, like 1/1/0001
    EXPECT_EQ(data->CurrentDay().Ticks(), 0);
    EXPECT_EQ(data->ListScoreRankWeek(), List(6, 0));  // year 1 is another year
}

// The rule is inequality of the day of the year, not elapsed time. Setting the clock back
// therefore resets too, while 14 March 2025 and 14 March 2026 are both day 73 and keep the list.
// In the leap year 2024 the same date is 31 + 29 + 14 = day 74, so a year later it differs.
TEST_F(CheckDayTest, TheTodayListEmptiesWhenTheDayOfTheYearChanges) {
    struct Case {
        DateTime last;
        DateTime now;
        bool reset;
        const char* why;
    };
    const std::vector<Case> cases = {
        {DateTime::FromParts(2024, 3, 14, 0, 5), DateTime::FromParts(2024, 3, 14, 23, 59), false, "same day"},
        {DateTime::FromParts(2024, 3, 14, 23, 59), DateTime::FromParts(2024, 3, 15, 0, 1), true,
         "past midnight"},
        {DateTime::FromParts(2024, 3, 14), DateTime::FromParts(2024, 3, 13), true, "clock set back"},
        {DateTime::FromParts(2024, 12, 31), DateTime::FromParts(2025, 1, 1), true, "new year"},
        {DateTime::FromParts(2025, 3, 14), DateTime::FromParts(2026, 3, 14), false, "a year later: same day"},
        {DateTime::FromParts(2024, 3, 14), DateTime::FromParts(2025, 3, 14), true,
         "after 29 February: day 74 vs 73"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        data->SetCurrentDay(c.last);
        data->SetListScoreRankToday({300, 200, 100, 0, 0, 0});
        DateTime now = c.now;
        // SetNow takes whole hours, but these cases depend on minutes around midnight, so the
        // clock is set directly from the case.
        DateTime::SetNowSource([now] { return now.Ticks(); });
        checkDay->CheckToDay();
        EXPECT_EQ(data->ListScoreRankToday(), c.reset ? List(6, 0) : (List{300, 200, 100, 0, 0, 0}));
        // Without a reset the stored date must stay as it was and not move on to the current time.
        EXPECT_EQ(data->CurrentDay(), c.reset ? c.now : c.last);
    }
    // The last case ends in a reset, so its time and an empty list are what storage must hold. A
    // case appended without a reset would break these expectations.
    data = Start();
    EXPECT_EQ(data->CurrentDay(), cases.back().now);
    EXPECT_EQ(data->ListScoreRankToday(), List(6, 0));
}

// A week runs from Sunday to Saturday. From Wednesday the 13th, Saturday at 23:00 keeps the list
// and Sunday at 0:00, one hour later, empties it, so the weekday decides and not the time passed.
// Friday the 22nd is a later weekday than Wednesday, but nine days on, so the distance in days is
// needed as well. A change of year resets even inside one week.
TEST_F(CheckDayTest, TheWeekListEmptiesOnSundayAfterSevenDaysAndInANewYear) {
    // 13 March 2024 is a Wednesday.
    struct Case {
        DateTime last;
        DateTime now;
        bool reset;
        const char* why;
    };
    const DateTime wednesday = DateTime::FromParts(2024, 3, 13, 18);
    const std::vector<Case> cases = {
        {wednesday, DateTime::FromParts(2024, 3, 13, 8), false, "same day"},
        {wednesday, DateTime::FromParts(2024, 3, 16, 23), false, "Saturday of that week"},
        {wednesday, DateTime::FromParts(2024, 3, 17, 0), true, "the following Sunday"},
        {wednesday, DateTime::FromParts(2024, 3, 20), true, "Wednesday a week later"},
        {wednesday, DateTime::FromParts(2024, 3, 22), true, "Friday a week later"},
        {wednesday, DateTime::FromParts(2024, 5, 1), true, "weeks later"},
        {DateTime::FromParts(2024, 3, 10), DateTime::FromParts(2024, 3, 16), false, "Sunday to Saturday"},
        {DateTime::FromParts(2024, 2, 28), DateTime::FromParts(2024, 3, 1), false, "over 29 February"},
        {DateTime::FromParts(2024, 12, 29), DateTime::FromParts(2024, 12, 31), false, "end of the year"},
        {DateTime::FromParts(2024, 12, 29), DateTime::FromParts(2025, 1, 1), true, "new year, same week"},
        {DateTime::FromParts(2023, 3, 13), DateTime::FromParts(2024, 3, 13), true, "a year later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        data->SetDayCheckWeek(c.last);
        data->SetListScoreRankWeek({900, 0, 0, 0, 0, 0});
        DateTime now = c.now;
        DateTime::SetNowSource([now] { return now.Ticks(); });
        checkDay->CheckWeek();
        EXPECT_EQ(data->ListScoreRankWeek(), c.reset ? List(6, 0) : (List{900, 0, 0, 0, 0, 0}));
        EXPECT_EQ(data->DayCheckWeek(), c.reset ? c.now : c.last);
    }
}

TEST_F(CheckDayTest, AGameLostOnANewDayEntersYesterdaysListBeforeTheCheckEmptiesIt) {
    SetNow(2024, 3, 14, 23);
    // These checks use up the reset due for the initial dates and store 14 March. The later checks
    // then compare against that day.
    checkDay->CheckToDay();
    checkDay->CheckWeek();
    checkDay->SetRankToDay(800, data->ListScoreRankToday());
    // One hour later it is a new day, but nothing has run the day check yet, so the today list
    // still holds the 800.
    SetNow(2024, 3, 15, 0);
    // The lose flow: scores first, then the checks of the lose screen.
    checkDay->SetRankToDay(300, data->ListScoreRankToday());
    // The 800 went into the today list alone, which is why 300 leads the week and all-time lists
    // at the end.
    checkDay->SetRankWeek(300, data->ListScoreRankWeek());
    checkDay->SetRankTotal(300, data->ListScoreRank());
    EXPECT_EQ(data->ListScoreRankToday(), (List{800, 300, 0, 0, 0, 0}));
    checkDay->CheckToDay();
    checkDay->CheckWeek();
    EXPECT_EQ(data->ListScoreRankToday(), List(6, 0));
    EXPECT_EQ(data->ListScoreRankWeek()[0], 300);  // Thursday to Friday: same week
    EXPECT_EQ(data->ListScoreRank()[0], 300);
}

}  // namespace
