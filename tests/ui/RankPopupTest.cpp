/*
 * Checks the rank popup by comparing stored score lists in the game data with the texts and tab
 * marks on screen. Each test opens the popup through Push, taps its buttons at their screen
 * positions and reads its public fields back. The scores must be stored before the popup is
 * opened, because the rows are checked straight after opening. The fixture's resume counter shows
 * whether closing the popup let play go on.
 */
#include "SettingScreensFixture.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "ui/settings/RankPopup.h"

using namespace SettingScreensTesting;

namespace {
class RankPopupTest : public SettingScreensTest {
protected:
    std::vector<std::string> Rows(RankPopup* popup) {
        std::vector<std::string> rows;
        // Keeps the popup's own row order, so comparing the whole vector checks rank order and row
        // count together.
        for (const auto& t : popup->ListTextScoreRank) rows.push_back(t->text);
        return rows;
    }
    std::vector<bool> Marks(RankPopup* popup) {
        std::vector<bool> marks;
        for (const auto& m : popup->ListIsSelect) marks.push_back(m->activeSelf());
        return marks;
    }
};
}  // namespace

TEST_F(RankPopupTest, EachTabShowsItsOwnListAndTheBestScoreIsTheFirstOfAllTime) {
    data->SetListScoreRank({900, 500, 500, 100, 0, 0});
    data->SetListScoreRankWeek({700, 20, 0, 0, 0, 0});
    data->SetListScoreRankToday({40, 0, 0, 0, 0, 0});
    auto* popup = Push<RankPopup>(eUIName::RankPop, MakeUIArgs(false));
    EXPECT_EQ(popup->bestScoreTXT->text, "900");
    EXPECT_EQ(popup->_titleLocalize->Term(), "TODAY RANK");
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"40", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Marks(popup), (std::vector<bool>{true, false, false}));

    Tap(popup->weekButton.Get());
    EXPECT_EQ(popup->_titleLocalize->Term(), "WEEKLY RANK");
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"700", "20", "0", "0", "0", "0"}));
    EXPECT_EQ(Marks(popup), (std::vector<bool>{false, true, false}));

    Tap(popup->totalButton.Get());
    EXPECT_EQ(popup->_titleLocalize->Term(), "OVERALL RANK");
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"900", "500", "500", "100", "0", "0"}));
    EXPECT_EQ(Marks(popup), (std::vector<bool>{false, false, true}));

    // Shown again it starts on today's list; a shorter stored list reads 0 for the rest.
    TapAndSettle(popup->closeButton.Get());
    // Two stored scores must still give six rows, {55, 12} becoming 55, 12, 0, 0, 0, 0.
    data->SetListScoreRankToday({55, 12});
    popup = Push<RankPopup>(eUIName::RankPop, MakeUIArgs(false));
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"55", "12", "0", "0", "0", "0"}));
    EXPECT_EQ(Marks(popup), (std::vector<bool>{true, false, false}));
}

TEST_F(RankPopupTest, ClosingResumesPlayOnlyWhenOpenedFromTheHud) {
    // The order of the rows matters: the second and fourth pass no argument and expect the value
    // pushed just before them, true and then false.
    const struct {
        const char* name;
        UIArgs args;
        int resumes;
    } cases[] = {{"from the HUD", MakeUIArgs(true), 1},
                 {"without an argument it keeps the last one", {}, 1},
                 {"from home", MakeUIArgs(false), 0},
                 {"again without one", {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted afresh for each case, so an expected 1 means exactly one resume from this close.
        resumes = 0;
        auto* popup = Push<RankPopup>(eUIName::RankPop, c.args);
        TapAndSettle(popup->closeButton.Get());
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(resumes, c.resumes);
    }
}
