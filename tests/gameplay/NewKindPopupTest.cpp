// Endless mode's first meeting with a kind: play pauses while its popup is open, each kind once a game.
#include "BoardFixture.h"

using namespace Ombrix::Engine;
using GamePlayState = GameManager::GamePlayState;

namespace {
class NewKindPopupTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        flow->SetMode(GameManager::GameModeName::Endless);
        board->newKinds.Reset();
        LevelController::Hud().openNewFruitPopup = [this](int kind, Vector3) {
            opened.push_back(kind);
            return screenShown;
        };
    }
    std::vector<int> opened;
    bool screenShown = true;
};
}  // namespace

TEST_F(NewKindPopupTest, TheDueKindPausesPlayUntilItsPopupClosesAndComesOnceAGame) {
    const int due = board->newKinds.idFruidNewSpawnForShowPopup;
    // A kind below the due one introduces nothing.
    board->CheckShowPopupNewFruit(due - 1, {}, false);
    EXPECT_TRUE(opened.empty());
    board->CheckShowPopupNewFruit(due, {1.0f, 2.0f, 0.0f}, false);
    EXPECT_EQ(opened, std::vector<int>{due});
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::pause));
    EXPECT_TRUE(board->isShowPopup);
    EXPECT_EQ(board->stats.newKinds, std::vector<int>{due});
    // The same kind again, while the popup is up or after: no second popup.
    board->CheckShowPopupNewFruit(due, {}, false);
    EXPECT_EQ(opened.size(), 1u);
    // The popup closes as the screen does it.
    board->SetStatusGamePlayingWaitTime();
    board->newKinds.RemoveFruitInListNewFruitShowInfo(due);
    board->CheckShowNewFruitIfClosePopup();
    Engine::RunFor(Time::unscaledTime + 0.5f);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
    EXPECT_FALSE(board->isShowPopup);
    board->CheckShowPopupNewFruit(due, {}, false);
    EXPECT_EQ(opened.size(), 1u);
    // The next kind up is due now.
    board->CheckShowPopupNewFruit(due + 1, {}, false);
    EXPECT_EQ(opened, (std::vector<int>{due, due + 1}));
}

TEST_F(NewKindPopupTest, WithoutAScreenToShowTheKindIsCountedAndPlayGoesOn) {
    screenShown = false;
    const int due = board->newKinds.idFruidNewSpawnForShowPopup;
    board->CheckShowPopupNewFruit(due, {}, false);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
    EXPECT_FALSE(board->isShowPopup);
    EXPECT_EQ(board->newKinds.idFruidNewSpawnForShowPopup, due + 1);
    EXPECT_TRUE(board->newKinds.listNewFruitShowInfo.empty());
}

TEST_F(NewKindPopupTest, LevelModeIntroducesNoKind) {
    flow->SetMode(GameManager::GameModeName::Level);
    board->CheckShowPopupNewFruit(board->newKinds.idFruidNewSpawnForShowPopup, {}, false);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
}
