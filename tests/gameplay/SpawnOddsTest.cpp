#include <cstdint>
#include <set>

#include "BoardFixture.h"

namespace {
class SpawnOddsTest : public BoardFixture {
protected:
    std::set<int> Draws(std::vector<int32_t> odds, int raise, bool firstLose, int count = 400) {
        auto remote = std::make_shared<GameRemote>(*tuning->GetGameRemote());
        remote->ListPercentRandomSpawnFruit = std::move(odds);
        remote->PercentIncreaseRandomFruitFirstTime = raise;
        tuning->gameRemote.store(remote);
        data->SetFirstLose(firstLose);
        std::set<int> kinds;
        board->odds.idNextFruit = 0;
        for (int i = 0; i < count; ++i) kinds.insert(board->FindIdFruitNextSpawn());
        kinds.insert(board->odds.idNextFruit);
        return kinds;
    }
};
}  // namespace

TEST_F(SpawnOddsTest, KindsFollowTheOddsTable) {
    struct Case {
        std::vector<int32_t> odds;
        int raise;
        bool firstLose;
        std::set<int> expected;
    };
    const Case cases[] = {
        {{100, 0, 0}, 0, true, {0, 2}},             // the first call returns the kind chosen before (0)
        {{0, 0, 0}, 0, true, {0}},                  // every test fails: kind 0
        {{}, 0, true, {0}},                         // no odds at all: kind 0
        {{0, 0, 0}, 100, false, {0, 2}},            // before the first loss every entry is raised
        {{0, 0, 0}, 100, true, {0}},                // after it, no longer
        {{30, 30, 30, 30}, 0, true, {0, 1, 2, 3}},  // never above L - 1
        // Entries for kinds beyond the catalogue are passed over: twelve entries still give real kinds.
        {std::vector<int32_t>(12, 100), 0, true, {0, 10}},
        {std::vector<int32_t>(40, 0), 0, true, {0}},
        {{INT32_MAX, 0}, INT32_MAX, false, {0, 1}},  // tuned percents at the limit do not overflow
    };
    for (const auto& c : cases) EXPECT_EQ(Draws(c.odds, c.raise, c.firstLose), c.expected);
}

TEST_F(SpawnOddsTest, ThePreviewIsOneKindAhead) {
    Draws({100, 0}, 0, true, 0);
    board->odds.idNextFruit = 0;
    EXPECT_EQ(board->FindIdFruitNextSpawn(), 0);  // the first fruit of a game is kind 0
    EXPECT_EQ(board->odds.idNextFruit, 1);        // the preview already knows the second
    EXPECT_EQ(board->FindIdFruitNextSpawn(), 1);
}
