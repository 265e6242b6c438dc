/*
 * Exercises the boosters on a started board. Most tests lay a few fruits, trigger one booster,
 * advance a fixed number of frames, then check which fruits are gone and how the flags, score and
 * drop count moved. Touches are injected in screen coordinates, so the fixture's camera has to
 * exist before a test taps. The wallet test checks stored item counts and coins without laying
 * fruits, and the lesson test checks the arrangements and the tutorial hand.
 */
#include "BoardFixture.h"
#include "engine/render/Camera.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/boosters/BoosterPrefabs.h"
#include "gameplay/boosters/BoosterWallet.h"
#include "gameplay/boosters/PlateItem.h"
#include "gameplay/tutorial/BoosterLessons.h"

using namespace Ombrix::Engine;

namespace {

// The board with its boosters beside it, a camera and a started game.
class BoosterTest : public BoardFixture {
protected:
    // The camera, start position and booster component are in place before StartGame, so the board
    // starts with them set. The two frames afterwards let the first updates run before a test
    // begins.
    void SetUp() override {
        BoardFixture::SetUp();
        BoosterPrefabs::Register();
        SceneObject* cam = SceneObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 11.0f;
        board->myCamera = Ref<Camera>(camera);
        SceneObject* start = SceneObject::Create("Start");
        start->transform()->SetPosition({0.0f, 7.0f, 0.0f});
        board->startPosition = Ref<Transform>(start->transform());
        boosters = board->sceneObject()->AddComponent<BoardBoosters>();
        board->StartGame();
        Frames(2);
    }
    // Fruits dropped and settled; kinds differ so nothing merges.
    std::vector<Fruit*> Lay(std::vector<std::pair<int, Vector2>> fruitsAt) {
        std::vector<Fruit*> laid;
        for (auto& [kind, at] : fruitsAt) laid.push_back(Drop(kind, at));
        // The wait comes after the whole group is dropped, so the fruits settle against each other
        // and the returned pointers keep the order of the input list.
        Frames(120);
        return laid;
    }
    // A removed fruit is recognised by being inactive, not by a null pointer. Bodies are pooled,
    // so one that is taken again for a new fruit would read as not gone; check before dropping
    // more.
    static bool Gone(Fruit* f) { return !f->sceneObject()->activeInHierarchy(); }
    Vector2 Screen(Vector2 world) {
        Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    Camera* camera = nullptr;
    BoardBoosters* boosters = nullptr;
};

// Two fruits share the column x = 0 and the others lie about four units to either side, so a knife
// released at x = 0 should meet laid[0] and laid[1] and miss the rest.
TEST_F(BoosterTest, TheKnifeCutsExactlyTheFruitsOnItsPathAndGivesNoScoreOrCoins) {
    auto laid = Lay({{4, {0.0f, -5.0f}}, {2, {0.0f, -2.5f}}, {3, {-4.2f, -5.0f}}, {5, {4.0f, -5.0f}}});
    const int score = flow->Score, coins = data->Coin();
    ASSERT_TRUE(boosters->CheckCanUseItem());
    boosters->UseKnife();
    EXPECT_TRUE(board->boosters.isUseItemKnife);
    // A second tap while the knife is aimed does nothing.
    boosters->UseKnife();
    Frames(20);
    Fruit* knife = board->aimed.currentFruit.Get();
    ASSERT_NE(knife, nullptr);
    ASSERT_TRUE(knife->IsKnife());
    // UseKnife was called twice, yet one use is counted.
    EXPECT_EQ(boosters->used[0], 1);
    // The knife is put over the column x = 0 by hand, because its path follows from where it is
    // released.
    knife->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    board->DropFruit();
    // The flag clears on release, before the knife has fallen; the cuts are checked 150 frames
    // later.
    EXPECT_FALSE(board->boosters.isUseItemKnife);
    Frames(150);
    EXPECT_TRUE(Gone(laid[0]));
    EXPECT_TRUE(Gone(laid[1]));
    EXPECT_FALSE(Gone(laid[2]));
    EXPECT_FALSE(Gone(laid[3]));
    EXPECT_EQ(boosters->fruitsCut, 2);
    // The floor ended the knife.
    EXPECT_TRUE(Gone(knife));
    EXPECT_EQ(flow->Score, score);
    EXPECT_EQ(data->Coin(), coins);
}

TEST_F(BoosterTest, ThePlateTakesOnlyTheTappedFruitAndATapOnEmptySpaceKeepsItWaiting) {
    auto laid = Lay({{2, {-3.0f, -5.0f}}, {3, {0.0f, -5.0f}}, {4, {3.2f, -5.0f}}});
    // Starting at -1 tells a callback that never ran apart from one that passed false (0) or true
    // (1).
    int interactable = -1;
    BoardBoosters::Hud().interactableWithPlate = [&](bool value) { interactable = value; };
    boosters->ItemPlateClick({0.0f, -9.0f, 0.0f});
    EXPECT_TRUE(board->boosters.isUseItemPlate);
    EXPECT_EQ(interactable, 0);
    EXPECT_FALSE(boosters->CheckCanUseItem());
    // A touch on empty space above the pile: the plate waits on, and no fruit is dropped.
    const int drops = board->stats.drops;
    Input::Inject({PointerEventType::Down, Screen({0.0f, 3.0f})});
    Frames(1);
    Input::Inject({PointerEventType::Up, Screen({0.0f, 3.0f})});
    Frames(1);
    EXPECT_TRUE(board->boosters.isUseItemPlate);
    EXPECT_EQ(board->stats.drops, drops);
    // A touch on the middle fruit sends the plate.
    Vector3 middle = laid[1]->transform()->position();
    Input::Inject({PointerEventType::Down, Screen({middle.x, middle.y})});
    Frames(1);
    // No frame runs between this release and the next two checks, so the plate has to be sent
    // while the event is being injected.
    Input::Inject({PointerEventType::Up, Screen({middle.x, middle.y})});
    EXPECT_FALSE(board->boosters.isUseItemPlate);
    EXPECT_EQ(interactable, 1);
    Frames(90);
    EXPECT_FALSE(Gone(laid[0]));
    EXPECT_TRUE(Gone(laid[1]));
    EXPECT_FALSE(Gone(laid[2]));
    EXPECT_EQ(flow->Score, 0);
    // After 90 frames the plate has finished its trip and no active copy is left in the pool's
    // list.
    EXPECT_EQ(ActiveCopies(Ombrix::ObjectPool::ePrefabPool::Plate), 0);
    // The callback captures the local variable by reference and Hud() outlives the test, so it has
    // to be cleared before that variable goes out of scope.
    BoardBoosters::Hud() = {};
}

TEST_F(BoosterTest, DestroyBaseRemovesKindsZeroAndOneOnlyAndLeavesTheAimedFruit) {
    // Kind 1 appears twice, at different heights and well apart, to show that every fruit of a
    // kind goes and not just the first one found. Keep the two separated, or they could merge
    // before the booster runs.
    auto laid = Lay({{0, {-4.2f, -5.0f}},
                     {1, {-1.6f, -5.0f}},
                     {2, {1.4f, -5.0f}},
                     {3, {4.1f, -5.0f}},
                     {1, {1.4f, -2.5f}}});
    // The aimed fruit is deliberately of kind 0, a kind the booster removes. Its survival
    // therefore shows that the aimed fruit is exempt, not that its kind was spared.
    board->SpawnNewFruitInTop(0);
    Fruit* aimed = board->aimed.currentFruit.Get();
    ASSERT_NE(aimed, nullptr);
    ASSERT_EQ(aimed->id, 0);
    boosters->ItemDestroyTypeClick();
    Frames(30);
    EXPECT_TRUE(Gone(laid[0]));
    EXPECT_TRUE(Gone(laid[1]));
    EXPECT_TRUE(Gone(laid[4]));
    EXPECT_FALSE(Gone(laid[2]));
    EXPECT_FALSE(Gone(laid[3]));
    EXPECT_FALSE(Gone(aimed));
    // -1 means no kind is being destroyed; kind 0 is a real kind, so zero could not serve as the
    // idle value.
    EXPECT_EQ(board->boosters.idFruitDestroyWithItem, -1);
    EXPECT_EQ(flow->Score, 0);
}

TEST_F(BoosterTest, AShuffleBlocksInputAndLiftsTheDeadLineUntilItEnds) {
    Lay({{2, {-3.0f, -5.0f}}, {3, {0.0f, -5.0f}}});
    const float deadY = board->deadY;
    const int drops = board->stats.drops;
    boosters->ItemShufferClick();
    ASSERT_TRUE(board->boosters.isUseItemShuffle);
    ASSERT_TRUE(boosters->colliderUp && boosters->colliderUp->activeSelf());
    EXPECT_FLOAT_EQ(board->deadY, deadY + BoardBoosters::kShuffleDeadLift);
    EXPECT_FALSE(boosters->CheckCanUseItem());
    // The press and the release fall in different frames, so each tap advances the game by two
    // frames. The timing below has to count them.
    auto tap = [&] {
        Input::Inject({PointerEventType::Down, Screen({1.0f, 0.0f})});
        Frames(1);
        Input::Inject({PointerEventType::Up, Screen({1.0f, 0.0f})});
        Frames(1);
    };
    tap();
    EXPECT_EQ(board->stats.drops, drops);
    // This is 84 frames. With two taps of two frames each, 88 frames have passed when the second
    // tap is checked and still blocked. The 20 frames after that bring the count to 108, by which
    // the shuffle must have ended.
    Frames(int(60 * 1.4f));
    tap();
    EXPECT_EQ(board->stats.drops, drops);
    Frames(20);
    EXPECT_FALSE(board->boosters.isUseItemShuffle);
    EXPECT_FALSE(boosters->colliderUp->activeSelf());
    // The lift is temporary: the line must return to its exact starting height, or each shuffle
    // would leave it higher.
    EXPECT_FLOAT_EQ(board->deadY, deadY);
    Frames(30);
    tap();
    EXPECT_EQ(board->stats.drops, drops + 1);
}

TEST_F(BoosterTest, AResetEndsTheShuffleAndThePlatesWait) {
    Lay({{2, {-3.0f, -5.0f}}});
    const float deadY = board->deadY;
    boosters->ItemShufferClick();
    // The reset comes in the middle of the shuffle and no frame follows it, so both the flag and
    // the lifted dead line must be restored inside the call.
    board->ResetDataLevel(false);
    EXPECT_FALSE(board->boosters.isUseItemShuffle);
    EXPECT_FLOAT_EQ(board->deadY, deadY);
    boosters->ItemPlateClick({});
    board->ResetDataLevel(false);
    EXPECT_FALSE(board->boosters.isUseItemPlate);
}

TEST_F(BoosterTest, BoostersWaitForFruitsAndStopWhenTheGameIsOver) {
    EXPECT_FALSE(boosters->CheckCanUseItem());
    Lay({{2, {0.0f, -5.0f}}});
    EXPECT_TRUE(boosters->CheckCanUseItem());
    // The fruit is still on the board, so the refusal that follows comes from the game status
    // alone.
    flow->gameplayStatus = GameManager::GamePlayState::lose;
    EXPECT_FALSE(boosters->CheckCanUseItem());
}

TEST_F(BoosterTest, TheWalletSpendsOneUsesUnlimitedForFreeAndBuysOnlyWhatTheCoinsCover) {
    data->SetItemFork(1);
    EXPECT_EQ(BoosterWallet::Spend(ItemResourceType::Fork), BoosterWallet::Tap::Used);
    EXPECT_EQ(data->ItemFork(), 0);
    // With the count at zero, Spend returns an offer and leaves the count at zero instead of
    // taking it negative.
    EXPECT_EQ(BoosterWallet::Spend(ItemResourceType::Fork), BoosterWallet::Tap::Offer);
    EXPECT_EQ(data->ItemFork(), 0);
    const int32_t price = BoosterWallet::Price(ItemResourceType::Fork);
    ASSERT_GT(price, 0);
    // One coin short is the closest failing case: the purchase is refused and neither coins nor
    // forks change. With price + 5 coins it succeeds and leaves 5.
    data->SetCurrency(ItemResourceType::Coin, price - 1);
    EXPECT_FALSE(BoosterWallet::BuyWithCoins(ItemResourceType::Fork));
    EXPECT_EQ(data->Coin(), price - 1);
    EXPECT_EQ(data->ItemFork(), 0);
    data->SetCurrency(ItemResourceType::Coin, price + 5);
    EXPECT_TRUE(BoosterWallet::BuyWithCoins(ItemResourceType::Fork));
    EXPECT_EQ(data->Coin(), 5);
    EXPECT_EQ(data->ItemFork(), 1);
}

TEST_F(BoosterTest, ALessonLaysItsArrangementOncePerRunAndPlacesTheHandHidden) {
    auto* lessons = board->sceneObject()->AddComponent<BoosterLessons>();
    Frames(1);
    struct Case {
        ItemResourceType type;
        size_t fruits;
        int level;
    };
    for (const Case& c :
         {Case{ItemResourceType::Fork, 1, 2}, Case{ItemResourceType::Knife, 5, 3},
          Case{ItemResourceType::DestroyFruitBase, 14, 4}, Case{ItemResourceType::Shuffle, 14, 5}}) {
        EXPECT_EQ(BoosterLessons::Arrangement(c.type).size(), c.fruits);
        EXPECT_EQ(BoosterLessons::LevelOf(c.type), c.level);
    }
    ASSERT_TRUE(lessons->Spawn(ItemResourceType::Knife));
    Frames(5);
    // Three fruits of kind 4 and two of kind 3 make up the five of the knife arrangement checked
    // above.
    EXPECT_EQ(FruitsOnBoard(4), 3);
    EXPECT_EQ(FruitsOnBoard(3), 2);
    // Replaying the level in the same run lays nothing more.
    EXPECT_FALSE(lessons->Spawn(ItemResourceType::Knife));
    Frames(5);
    EXPECT_EQ(FruitsOnBoard(4), 3);
    ASSERT_TRUE(boosters->handTutorial);
    EXPECT_FALSE(boosters->handTutorial->activeSelf());
    EXPECT_NEAR(boosters->handTutorial->transform()->position().y, -3.0f, 1e-4f);
    boosters->ShowTutorailHand(true);
    EXPECT_TRUE(boosters->handTutorial->activeSelf());
    // The knife's trigger meeting anything hides it; a reset does too.
    board->ResetDataLevel(false);
    EXPECT_FALSE(boosters->handTutorial->activeSelf());
    // The persisted flag comes from the first tap of the booster.
    EXPECT_FALSE(BoosterLessons::Seen(ItemResourceType::Knife));
    // Spawning the lesson did not mark it as seen; this stored flag does, so the once-per-run rule
    // and the persisted flag are separate.
    data->SetIsShowTutorialItemKnife(true);
    EXPECT_TRUE(BoosterLessons::Seen(ItemResourceType::Knife));
}

}  // namespace
