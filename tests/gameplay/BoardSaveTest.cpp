#include "BoardFixture.h"

using namespace Ombrix::Engine;

namespace {
class BoardSaveTest : public BoardFixture {
protected:
    // Two fruits resting on the floor, listed on the board.
    void Settle() {
        Drop(1, {-3.0f, -5.5f});
        Drop(4, {2.0f, -5.0f});
        Engine::RunFor(Time::unscaledTime + 2.0f);
        ASSERT_EQ(board->fruitList.size(), 2u);
    }
    std::vector<std::pair<int, Vector2>> OnBoard() {
        std::vector<std::pair<int, Vector2>> out;
        for (auto& ref : board->fruitList)
            if (Fruit* f = ref.Get()) out.push_back({f->id, f->transform()->position().XY()});
        return out;
    }
};
}  // namespace

TEST_F(BoardSaveTest, AFocusLossSavesTheBoardAndTheNextGameRestoresIt) {
    Settle();
    flow->AddScore(21);
    auto before = OnBoard();
    Engine::SendApplicationFocus(false);
    ASSERT_EQ(data->SavedFruitList().size(), 2u);

    // A new run: the board is cleared without touching the save, then the game starts again.
    Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
    flow->Score = 0;
    board->StartGame();
    EXPECT_EQ(flow->Score, 21);
    Frames(5);
    // Restored fruits hang still for 0.3 s.
    for (size_t i = 0; i < fruits->childCount(); ++i) {
        Fruit* f = fruits->child(i)->GetComponent<Fruit>();
        if (f && f->sceneObject()->activeInHierarchy()) {
            EXPECT_EQ(f->rigibody->bodyType(), RigidBodyType2D::Kinematic);
        }
    }
    Engine::RunFor(Time::unscaledTime + 1.0f);
    auto after = OnBoard();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, at] : before) {
        bool found = std::any_of(after.begin(), after.end(), [&](const auto& a) {
            return a.first == id && Vector2::Distance(a.second, at) < 0.05f;
        });
        EXPECT_TRUE(found) << id;
    }
}

TEST_F(BoardSaveTest, AnEmptyBoardKeepsTheEarlierSaveAndALossClearsIt) {
    Settle();
    board->SaveFruit();
    board->fruitList.clear();
    board->SaveFruit();
    EXPECT_EQ(data->SavedFruitList().size(), 2u);
    flow->gameplayStatus = GameManager::GamePlayState::lose;
    Engine::SendApplicationQuit();
    EXPECT_TRUE(data->SavedFruitList().empty());
    EXPECT_EQ(data->Score(), 0);
}
