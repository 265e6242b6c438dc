#include "BoardFixture.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::ePrefabPool;

namespace {
class FruitMergeTest : public BoardFixture {};
}  // namespace

TEST_F(FruitMergeTest, TwoFruitsOfAKindBecomeOneOfTheNextAndScore) {
    float r = FruitCatalog().listInfoFruit[2].body.radius;
    Drop(2, {-r, -5.0f});
    Drop(2, {r - 0.02f, -5.0f});
    Engine::RunFor(Time::unscaledTime + 1.5f);
    EXPECT_EQ(FruitsOnBoard(2), 0);
    EXPECT_EQ(FruitsOnBoard(3), 1);
    EXPECT_EQ(flow->Score, 6);  // (2 + 1)(2 + 2) / 2
    EXPECT_EQ(board->stats.merges, 1);
}

TEST_F(FruitMergeTest, TwoWatermelonsVanishWithoutScoreOrSpawn) {
    float r = FruitCatalog().listInfoFruit[10].body.radius;
    Drop(10, {-r, -3.5f});
    Drop(10, {r - 0.02f, -3.5f});
    Engine::RunFor(Time::unscaledTime + 1.5f);
    EXPECT_EQ(FruitsOnBoard(10), 0);
    for (int kind = 0; kind < FruitCatalog().Count(); ++kind) EXPECT_EQ(FruitsOnBoard(kind), 0) << kind;
    EXPECT_EQ(flow->Score, 0);
    EXPECT_EQ(ActiveCopies(ePrefabPool::VfxMerge) + ActiveCopies(ePrefabPool::VfxMergeNormal), 0);
}

TEST_F(FruitMergeTest, AFruitTouchingTwoOfItsKindMergesOnceAndTheThirdIsListed) {
    // Three in a row, resting on the floor: the middle one touches both neighbours in the same step.
    float r = FruitCatalog().listInfoFruit[1].body.radius;
    Fruit* left = Drop(1, {-2 * r, -6.3f + r});
    Fruit* middle = Drop(1, {0.0f, -6.3f + r});
    Fruit* right = Drop(1, {2 * r, -6.3f + r});
    Ref<Fruit> refs[] = {Ref<Fruit>(left), Ref<Fruit>(middle), Ref<Fruit>(right)};
    Frames(3);
    EXPECT_EQ(board->stats.merges, 1);
    EXPECT_EQ(FruitsOnBoard(2), 1);
    EXPECT_EQ(FruitsOnBoard(1), 1);
    // The one left out touched a merging fruit: it is on the board's list.
    for (auto& ref : refs)
        if (ref && ref->sceneObject()->activeInHierarchy()) {
            bool listed = std::any_of(board->fruits.fruitList.begin(), board->fruits.fruitList.end(),
                                      [&](const Ref<Fruit>& f) { return f == ref.Get(); });
            EXPECT_TRUE(listed);
        }
}

TEST_F(FruitMergeTest, ComboIndicesAcrossAChainShowTextsThenPraise) {
    struct Case {
        int combo;
        ePrefabPool shown;
    };
    const Case cases[] = {{2, ePrefabPool::TextComboFx}, {3, ePrefabPool::TextComboFx},
                          {4, ePrefabPool::NiceVfx},     {5, ePrefabPool::GoodVfx},
                          {6, ePrefabPool::GreatVfx},    {7, ePrefabPool::FantasticVfx},
                          {9, ePrefabPool::FantasticVfx}};
    board->combo.currentPositionCombo = board->firstPositionCombo = {0.0f, 3.0f, 0.0f};
    for (const auto& c : cases) {
        int before = ActiveCopies(c.shown);
        board->combo.AddCombo(c.combo, {}, false);
        EXPECT_EQ(ActiveCopies(c.shown), before + 1) << c.combo;
    }
    // The two combo texts of the chain stack 0.8 lower each.
    EXPECT_NEAR(board->combo.currentPositionCombo.y, 3.0f - 1.6f, 1e-5f);

    // A result of a result carries the larger index plus one.
    float r = FruitCatalog().listInfoFruit[0].body.radius;
    Fruit* a = Drop(0, {-r, -6.3f + r});
    Fruit* b = Drop(0, {r - 0.02f, -6.3f + r});
    a->indexCombo = 3;
    b->indexCombo = 1;
    Frames(3);
    Fruit* made = nullptr;
    for (size_t i = 0; i < fruits->childCount(); ++i)
        if (Fruit* f = fruits->child(i)->GetComponent<Fruit>();
            f && f->sceneObject()->activeInHierarchy() && f->id == 1)
            made = f;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->indexCombo, 4);
}

TEST_F(FruitMergeTest, ARestingFruitLosesExactlyAtTheDeadLine) {
    for (float above : {0.0f, 0.01f}) {
        flow->gameplayStatus = GameManager::GamePlayState::playing;
        board->deadY = 4.2f;
        Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
        Fruit* f = Drop(3, {0.0f, -5.0f});
        Engine::RunFor(Time::unscaledTime + 2.0f);
        ASSERT_TRUE(f->isContactOther);
        // Held still, so the lowest point stays exactly where the line is put.
        f->rigibody->SetBodyType(RigidBodyType2D::Kinematic);
        Frames(1);
        board->deadY = f->Bottom() + above;
        Engine::RunFor(Time::unscaledTime + 1.0f);
        EXPECT_EQ(flow->IsGamePlayStatus(GameManager::GamePlayState::lose), above == 0.0f) << above;
    }
}

// A new chain's first text starts at the top again: an earlier chain's text still fading there goes at
// once, and no two texts show on one spot; a chain's own texts stack below each other.
TEST_F(FruitMergeTest, ANewChainsComboTextTakesTheSpotOfAnEarlierOne) {
    board->combo.currentPositionCombo = board->firstPositionCombo = {0.0f, 3.0f, 0.0f};
    board->combo.AddCombo(2, {}, false);
    board->combo.AddCombo(3, {}, false);
    EXPECT_EQ(ActiveCopies(ePrefabPool::TextComboFx), 2);
    board->combo.ResetPosition();
    board->combo.AddCombo(2, {}, false);
    EXPECT_EQ(ActiveCopies(ePrefabPool::TextComboFx), 2);
    std::vector<float> rows;
    for (auto& ref : pool->ListObj[ePrefabPool::TextComboFx])
        if (auto* p = ref.Get(); p && p->sceneObject()->activeInHierarchy())
            rows.push_back(p->transform()->position().y);
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[1] - rows[0], 0.8f, 1e-4f);
}
