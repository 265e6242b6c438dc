// Level mode's orders: what counts toward an order, when the level is won, and what the win leaves behind.
#include "BoardFixture.h"
#include "data/GameConfig.h"
#include "frame/EventDispatcherExtension.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/effects/FloatingTextPrefabs.h"
#include "presentation/effects/TextCombo.h"

using namespace Ombrix::Engine;
using GamePlayState = GameManager::GamePlayState;

namespace {

// A level-mode board with a shipped level list of its own and no remote one; counts the victories posted
// and the deliveries the HUD was asked to fly.
class LevelOrdersTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        config = SceneObject::Create("Config")->AddComponent<GameConfig>();
        config->levelData.listLevelDataFruit = {
            {"1", {{3, 3}, {5, 1}}}, {"2", {{3, 1}, {3, 2}}}, {"3", {{0, 1}}}, {"4", {{2, 1}}}};
        ASSERT_TRUE(tuning->GetLevelDataRemote()->listLevelDataFruit.empty());
        data->SetCurrentLevelInModeLevel(1);
        flow->SetMode(GameManager::GameModeName::Level);
        Ombrix::EventDispatcher::RegisterListener(
            EventID::Victory, Ombrix::EventHandler::FromFunction(
                                  this, [this](Component*, const Ombrix::EventPayload*) { ++victories; }));
        LevelController::Hud().showOrderDelivery = [this](int, int, Vector3) { ++trails; };
        LevelController::Hud().showOrderProgress = [this](int index, int made) {
            shown.emplace_back(index, made);
        };
        board->orders.InitListCompleteMissionFruit();
    }

    void TearDown() override {
        Ombrix::EventDispatcher::RemoveListener(EventID::Victory,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
        BoardFixture::TearDown();
    }

    // Two fruits of `kind` side by side on the floor, left to merge into one of the next kind.
    void MergeTwo(int kind) {
        float r = FruitCatalog().listInfoFruit[size_t(kind)].body.radius;
        Drop(kind, {-r, -6.3f + r});
        Drop(kind, {r - 0.02f, -6.3f + r});
        Engine::RunFor(Time::unscaledTime + 1.0f);
    }

    void Deliver(int kind, int times) {
        for (int i = 0; i < times; ++i) board->orders.CheckFruitMission(kind, {0.0f, 0.0f, 0.0f});
    }

    GameConfig* config = nullptr;
    int victories = 0;
    int trails = 0;
    std::vector<std::pair<int, int>> shown;
};

}  // namespace

TEST_F(LevelOrdersTest, OnlyAMergeDeliversDropsAndARestoredBoardCountNothing) {
    // Fruits of the ordered kind dropped from the top.
    Drop(3, {-2.0f, -5.0f});
    Drop(3, {2.0f, -5.0f});
    Engine::RunFor(Time::unscaledTime + 1.0f);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{0, 0}));
    // A saved level board with fruits of the ordered kind, put back.
    data->SetSavedFruitListModeLevel(
        {{3, true, {-3.5f, -5.5f}, {0, 0, 0, 1}}, {5, true, {3.0f, -5.0f}, {0, 0, 0, 1}}});
    data->SetlistCompleteFruitModeLevel({0, 0});
    board->LoadSaveBoardModeLevel();
    Engine::RunFor(Time::unscaledTime + 1.0f);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(trails, 0);
    // Two kind-2 fruits merging make a kind 3: one delivery, with its trail.
    MergeTwo(2);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(trails, 1);
    EXPECT_EQ(victories, 0);
}

TEST_F(LevelOrdersTest, AnEntryPastItsNumberKeepsCountingWhileAnotherIsShort) {
    Deliver(3, 5);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{5, 0}));
    EXPECT_FALSE(board->orders.IsComplete());
    EXPECT_EQ(victories, 0);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::playing));
}

TEST_F(LevelOrdersTest, TheCompletingMergeWinsAtOnceAndLaterMergesPostNoSecondVictory) {
    Deliver(3, 3);
    EXPECT_EQ(victories, 0);
    // The last entry reached by a real merge, with fruits of the board still about.
    Drop(7, {3.0f, -4.0f});
    MergeTwo(4);
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(flow->IsGamePlayStatus(GamePlayState::victory));
    Deliver(5, 2);
    Deliver(3, 1);
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{4, 3}));
}

TEST_F(LevelOrdersTest, AKindListedTwiceCountsInBothEntries) {
    data->SetCurrentLevelInModeLevel(2);
    board->orders.InitListCompleteMissionFruit();
    Deliver(3, 1);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(victories, 0);
    Deliver(3, 1);
    EXPECT_EQ(victories, 1);
}

TEST_F(LevelOrdersTest, AnOrderOfTheSmallestKindNeverCompletes) {
    data->SetCurrentLevelInModeLevel(3);
    board->orders.InitListCompleteMissionFruit();
    // Kind 0 comes only from the top: merges make every other kind, never it.
    MergeTwo(0);
    for (int kind = 1; kind < FruitCatalog().Count(); ++kind) Deliver(kind, 3);
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{0}));
    EXPECT_EQ(victories, 0);
}

TEST_F(LevelOrdersTest, ALostBoardThatCompletesItsOrderStaysLost) {
    flow->gameplayStatus = GamePlayState::lose;
    Deliver(3, 3);
    Deliver(5, 1);
    EXPECT_EQ(victories, 0);
}

TEST_F(LevelOrdersTest, ARestoredLevelShowsItsProgressWithoutTrails) {
    data->SetSavedFruitListModeLevel({{6, true, {0.0f, -5.0f}, {0, 0, 0, 1}}});
    data->SetlistCompleteFruitModeLevel({2, 1});
    shown.clear();
    board->LoadSaveBoardModeLevel();
    EXPECT_EQ(board->orders.listCompleteFruit, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}}));
    EXPECT_EQ(trails, 0);
    // Restored past the entries' numbers on one: no victory comes from putting a board back.
    EXPECT_EQ(victories, 0);
}

TEST_F(LevelOrdersTest, AWinMovesToTheNextLevelOfTheListInForceAndTheLastIsPlayedAgain) {
    struct Case {
        int level, next;
    };
    for (const Case& c : {Case{1, 2}, Case{3, 4}, Case{4, 4}}) {
        SCOPED_TRACE(c.level);
        data->SetCurrentLevelInModeLevel(c.level);
        flow->gameplayStatus = GamePlayState::playing;
        board->orders.InitListCompleteMissionFruit();
        for (const AFruitOrder& entry : LevelOrders::CurrentOrder()) Deliver(entry.idFruit, entry.number);
        if (c.level == 3) Ombrix::EventDispatcherExtension::PostEvent(board, EventID::Victory);
        ASSERT_TRUE(flow->IsGamePlayStatus(GamePlayState::victory));
        Engine::RunFor(Time::unscaledTime + flow->delayTimeShowVictory + 0.1f);
        EXPECT_EQ(data->CurrentLevelInModeLevel(), c.next);
        EXPECT_EQ(flow->levelWon, c.level);
        EXPECT_GE(data->LevelUnlockedInModeLevel(), c.next);
    }
}

TEST_F(LevelOrdersTest, TheVictoryClearsTheWholeLevelSave) {
    data->SetSavedFruitList({{7, true, {0.5f, -5.0f}, {0, 0, 0, 1}}});
    Drop(6, {0.0f, -5.0f});
    Engine::RunFor(Time::unscaledTime + 1.0f);
    Deliver(3, 1);
    board->SaveFruit();
    ASSERT_FALSE(data->SavedFruitListModeLevel().empty());
    ASSERT_EQ(data->listCompleteFruitModeLevel(), (std::vector<int32_t>{1, 0}));
    ASSERT_TRUE(data->IsShowContinuePlayInHome());
    Deliver(3, 2);
    Deliver(5, 1);
    Engine::RunFor(Time::unscaledTime + flow->delayTimeShowVictory + 0.1f);
    EXPECT_TRUE(data->SavedFruitListModeLevel().empty());
    EXPECT_TRUE(data->listCompleteFruitModeLevel().empty());
    EXPECT_FALSE(data->IsShowContinuePlayInHome());
    // The endless board is not the level's.
    EXPECT_EQ(data->SavedFruitList().size(), 1u);
    // Leaving the app during the victory saves no level board either.
    board->SaveFruit();
    EXPECT_TRUE(data->SavedFruitListModeLevel().empty());
}

TEST_F(LevelOrdersTest, ThePlayerDataAnswersTheLevelOfTheModeInPlay) {
    data->SetCurrentLevel(9);
    data->SetCurrentLevelInModeLevel(3);
    EXPECT_EQ(data->CurrentLevelOfMode(), 3);
    flow->SetMode(GameManager::GameModeName::Endless);
    EXPECT_EQ(data->CurrentLevelOfMode(), 9);
}

// A combo's text says which combo it is, and in level mode its coin text says what it paid.
TEST_F(LevelOrdersTest, ComboTextsShowTheirComboAndTheCoinsPaid) {
    Ombrix::Engine::PrefabRegistry::Register(
        "Pool/TextComboFx", Ombrix::Engine::Prefab{"TextComboFx", FloatingTextPrefabs::BuildTextCombo});
    Ombrix::Engine::PrefabRegistry::Register(
        "Pool/CoinEffect", Ombrix::Engine::Prefab{"CoinEffect", FloatingTextPrefabs::BuildCoinEffect});
    board->combo.coinEarnCombo = 1.5f;
    const int coins = data->Coin();
    board->combo.AddCombo(3, {0.0f, 0.0f, 0.0f}, true);
    auto shown = [this](Ombrix::ObjectPool::ePrefabPool kind) -> Ombrix::Engine::SceneObject* {
        for (auto& ref : pool->ListObj[kind])
            if (auto* p = ref.Get(); p && p->sceneObject()->activeInHierarchy()) return p->sceneObject();
        return nullptr;
    };
    Ombrix::Engine::SceneObject* text = shown(Ombrix::ObjectPool::ePrefabPool::TextComboFx);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetComponent<TextCombo>(), nullptr);
    EXPECT_EQ(text->GetComponent<TextCombo>()->textCombo->text, "3 COMBO");
    Ombrix::Engine::SceneObject* coin = shown(Ombrix::ObjectPool::ePrefabPool::CoinEffect);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetComponent<CoinEffect>()->txtCoin->text, "+4");
    EXPECT_EQ(data->Coin(), coins + 4);
}
