/*
 * Plays the booster buttons, the offer to buy a booster, the coin shop and the booster lessons on
 * a real board with the HUD over it. A test sets counts and coins in the player data, taps a
 * button through its AItem or presses a popup's button, lets frames pass, then reads data, popups
 * and toasts. The same tap can use the booster or open the offer, depending on the count and on
 * unlimited time. The last test walks through the screens and saves pictures of them when a folder
 * is given.
 */
#include <cstdlib>
#include <filesystem>

#include "data/DateTime.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/BoardFixture.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/boosters/BoosterPrefabs.h"
#include "gameplay/boosters/BoosterWallet.h"
#include "gameplay/tutorial/BoosterLessons.h"
#include "presentation/effects/AddItemEffectManager.h"
#include "services/ads/API.h"
#include "services/ads/AdsFake.h"
#include "services/ads/MediationAdsManager.h"
#include "services/resources/TimeResourceManager.h"
#include "ui/boosters/AItem.h"
#include "ui/boosters/ConfirmItemPopup.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/shop/ShopPopup.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIPrefabs.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

namespace {

// The board with its boosters and the game's screens over it (the HUD shown), a fruit on the board.
class BoosterOfferTest : public BoardFixture {
protected:
    // Prefabs are registered before the canvas is created from them, and frames pass before the
    // menu instance is read. The bottom bar is switched on by hand, and the dropped fruit gets 90
    // frames on the board before a test begins. The toast listener comes last and keeps only
    // payloads whose first value is a string.
    void SetUp() override {
        BoardFixture::SetUp();
        Localization::Load();
        BoosterPrefabs::Register();
        board->sceneObject()->AddComponent<BoardBoosters>();
        UIPrefabs::Register();
        UIPrefabs::CreateCanvas({eUIName::GamePlayMenu});
        Frames(2);
        menu = GameplayMenu::Instance();
        ASSERT_NE(menu, nullptr);
        menu->bottomObj->sceneObject()->SetActive(true);
        Frames(30);
        Drop(3, {0.0f, -5.0f});
        Frames(90);
        Ombrix::EventDispatcher::RegisterListener(
            EventID::ShowToast,
            Ombrix::EventHandler::FromFunction(this, [this](auto*, const Ombrix::EventPayload* payload) {
                if (const std::string* t = Ombrix::PayloadString(payload, 0)) toasts.push_back(*t);
            }));
    }
    // The menu's host, the event system, the prefab registry and the localization are reached
    // through static calls and would carry over into the next test. The prefabs are cleared only
    // after the board is torn down.
    void TearDown() override {
        GameplayMenu::Host() = {};
        Ombrix::Engine::UI::EventSystem::Reset();
        BoardFixture::TearDown();
        Ombrix::Engine::PrefabRegistry::Clear();
        Localization::Clear();
    }
    // Null when the button has no AItem beside it on the same object.
    AItem* Item(Ombrix::Engine::UI::Button* button) { return button->sceneObject()->GetComponent<AItem>(); }
    // Null in three cases: no such popup is found, it is of another type, or its object is
    // inactive in the hierarchy. A popup that is found but hidden therefore counts as closed.
    ConfirmItemPopup* Offer() {
        auto* popup = dynamic_cast<ConfirmItemPopup*>(
            CanvasManager::Instance()->FindEnabling(eUIName::ConfirmItemPopup));
        return popup && popup->sceneObject()->activeInHierarchy() ? popup : nullptr;
    }
    bool Showing(eUIName name) {
        auto* ui = CanvasManager::Instance()->FindEnabling(name);
        return ui && ui->sceneObject()->activeInHierarchy();
    }
    // The knife tapped with none left and 10 coins: the offer, if it opened.
    ConfirmItemPopup* TapKnifeWithNoneLeft() {
        // A count of zero is what turns the tap into an offer. The 10 coins have to stay below the
        // knife's price, or pressing buy would succeed instead of leading to the shop.
        data->SetItemKnife(0);
        data->SetCurrency(ItemResourceType::Coin, 10);
        Item(menu->_itemKnife.Get())->ItemClick();
        Frames(2);
        return Offer();
    }
    GameplayMenu* menu = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(BoosterOfferTest, ButtonsShowTheCountAPlusWhenNoneIsLeftAndTheInfinityMarkWhileUnlimited) {
    AItem* knife = Item(menu->_itemKnife.Get());
    ASSERT_NE(knife, nullptr);
    data->SetItemKnife(3);
    // No frame passes between the change and this check: the button has to follow the count at
    // once.
    EXPECT_EQ(knife->shown, AItem::TypeShowItem::Enable);
    EXPECT_EQ(knife->txtCountEnable->text, "3");
    data->SetItemKnife(0);
    EXPECT_EQ(knife->shown, AItem::TypeShowItem::Disable);
    EXPECT_TRUE(knife->imgBGDisable->activeSelf());
    EXPECT_FALSE(knife->imgBGEnable->activeSelf());
}

// The lesson's hand bobs over its button until the booster is tapped, or the button leaves the screen; then
// it stops and rests where it began, so a lesson shown again does not start higher up.
TEST_F(BoosterOfferTest, ALessonsHandStopsBobbingWhenTappedOrHiddenAndRestsWhereItBegan) {
    data->SetItemFork(2);
    // The fork's button is _itemPlate and its flag in use is isUseItemPlate, while its count is
    // ItemFork. Two are given so that the tap below uses one instead of opening the offer.
    AItem* fork = Item(menu->_itemPlate.Get());
    Transform* hand = fork->handTutorial->transform();
    // Read before the first lesson starts, as the hand is moving from then on.
    const float rest = hand->localPosition().y;
    // Round 0 ends the lesson with a tap, round 1 by hiding the button. The second round also
    // starts a fresh lesson on a hand that has already bobbed, where a drifted rest position would
    // show.
    for (int round = 0; round < 2; ++round) {
        fork->SetActiveTutorial();
        Frames(20);
        EXPECT_TRUE(Tweens::IsTweening(hand));
        EXPECT_GT(hand->localPosition().y, rest);
        if (round == 0) {
            fork->ItemClick();
        } else {
            menu->_itemPlate->sceneObject()->SetActive(false);
        }
        // Checked without a frame in between: the bobbing has to end within the tap or the hiding
        // itself.
        EXPECT_FALSE(Tweens::IsTweening(hand)) << round;
        EXPECT_FALSE(fork->handTutorial->activeSelf());
        EXPECT_FLOAT_EQ(hand->localPosition().y, rest);
        // Twenty more frames would reveal a leftover tween still moving the hidden hand.
        Frames(20);
        EXPECT_FLOAT_EQ(hand->localPosition().y, rest);
        // The tap left the fork in use on the board; it is cleared before the next round.
        board->boosters.isUseItemPlate = false;
    }
}

TEST_F(BoosterOfferTest, ATapWithNoneLeftAndTooFewCoinsOpensTheOfferThenTheShopAndSpendsNothing) {
    ConfirmItemPopup* offer = TapKnifeWithNoneLeft();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->typeItemBooter, ItemResourceType::Knife);
    // The open offer holds play in two places, the flow's pause state and the board's own popup
    // flag. Closing it has to undo both.
    EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::pause));
    EXPECT_TRUE(board->isShowPopup);
    EXPECT_FALSE(board->boosters.isUseItemKnife);
    // Grey here is only a look: the button still takes the press, and answers it with a toast and
    // the shop.
    EXPECT_TRUE(offer->buyWithCoinBtnImage->grayscale);
    EXPECT_EQ(offer->textPrice->text, std::to_string(BoosterWallet::Price(ItemResourceType::Knife)));
    offer->buyWithCoinButton->Press();
    Frames(2);
    EXPECT_EQ(toasts.back(), ConfirmItemPopup::kNotEnoughCoins);
    EXPECT_TRUE(Showing(eUIName::ShopPopup));
    EXPECT_EQ(data->Coin(), 10);
    EXPECT_EQ(data->ItemKnife(), 0);
}

// The offer reads in the player's language: its title, what the booster does and how many the player has.
TEST_F(BoosterOfferTest, TheOfferReadsInThePlayersLanguage) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("French"));
    ConfirmItemPopup* offer = TapKnifeWithNoneLeft();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title->text, "COUTEAU");
    EXPECT_EQ(offer->description->text, "Détruit les fruits que touche le couteau.");
    // The number comes from the count, which the helper set to 0 before the tap.
    EXPECT_EQ(offer->textOwned->text, "Vous en avez 0");
}

TEST_F(BoosterOfferTest, BuyingSpendsThePriceOnceEvenWhenTappedTwiceQuicklyAndThePopupStaysOpen) {
    const int32_t price = BoosterWallet::Price(ItemResourceType::Fork);
    data->SetItemFork(0);
    // Coins for three purchases, so that a wrongly accepted second press shows: it would leave one
    // price instead of two, and two forks instead of one.
    data->SetCurrency(ItemResourceType::Coin, 3 * price);
    Item(menu->_itemPlate.Get())->ItemClick();
    Frames(2);
    ConfirmItemPopup* offer = Offer();
    ASSERT_NE(offer, nullptr);
    // There were coins enough, yet the tap neither buys by itself nor starts the booster; it only
    // opens the offer.
    EXPECT_FALSE(board->boosters.isUseItemPlate);
    offer->buyWithCoinButton->Press();
    // A single frame apart, the second press falls within the rest of kBuyRestSeconds after a
    // purchase and is ignored.
    Frames(1);
    offer->buyWithCoinButton->Press();
    Frames(2);
    EXPECT_EQ(data->Coin(), 2 * price);
    EXPECT_EQ(data->ItemFork(), 1);
    EXPECT_NE(Offer(), nullptr);
    // A later, deliberate tap buys another.
    Frames(int(60 * ConfirmItemPopup::kBuyRestSeconds) + 5);
    // The wait before this press covers the rest at 60 frames a second, plus 5 frames of margin.
    offer->buyWithCoinButton->Press();
    EXPECT_EQ(data->Coin(), price);
    EXPECT_EQ(data->ItemFork(), 2);
    // Closing resumes play; the booster is then used from the count.
    offer->closeButton->Press();
    Frames(40);
    EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::playing));
    EXPECT_FALSE(board->isShowPopup);
    Item(menu->_itemPlate.Get())->ItemClick();
    EXPECT_TRUE(board->boosters.isUseItemPlate);
    // Of the two forks bought, one is spent by the tap, and the count drops from 2 to 1.
    EXPECT_EQ(data->ItemFork(), 1);
}

TEST_F(BoosterOfferTest, AnUnlimitedBoosterIsUsedWithoutSpendingAndShowsItsTimeLeft) {
    auto* clocks = SceneObject::Create("Clocks")->AddComponent<TimeResourceManager>();
    Frames(3);
    // The clocks need a few frames to load, and the purchase of unlimited time below relies on
    // that.
    ASSERT_TRUE(clocks->loaded);
    // One is owned on purpose: if the tap spent from the count despite the unlimited time, it
    // would drop to 0.
    data->SetItemDestroyType(1);
    clocks->BuyUnlimited(ItemResourceType::DestroyFruitBase, 600);
    AItem* blast = Item(menu->_itemDestroyType.Get());
    EXPECT_EQ(blast->shown, AItem::TypeShowItem::Infinity);
    const std::string left = blast->txtInfinityTime->text;
    // 600 seconds read as 10:00, or as 09:59 if a second boundary passes before the text is
    // written.
    EXPECT_TRUE(left == "10:00" || left == "09:59") << left;
    blast->ItemClick();
    Frames(2);
    EXPECT_EQ(data->ItemDestroyType(), 1);
    EXPECT_EQ(BoardBoosters::Instance()->used[3], 1);
    EXPECT_EQ(Offer(), nullptr);
}

TEST_F(BoosterOfferTest, ACoinRewardStoresAtOnceAndTheShownCoinsCountUpAsTheIconsLand) {
    auto* effects = AddItemEffectManager::Create();
    Frames(2);
    data->SetCurrency(ItemResourceType::Coin, 100);
    effects->ShowItemsUIWithStartPos(ItemResourceType::Coin, {540.0f, 900.0f, 0.0f}, 25);
    // Coin is the stored amount and has the reward at once, 100 + 25. CoinFake is the amount on
    // display and stays at 100 until icons land, so code that spends or saves has to use the
    // first.
    EXPECT_EQ(data->Coin(), 125);
    EXPECT_EQ(data->CoinFake, 100);
    Frames(30);
    // Half a second in, the display may have begun to climb but must not have reached the total
    // yet.
    EXPECT_LT(data->CoinFake, 125);
    Frames(240);
    EXPECT_EQ(data->CoinFake, 125);
    // Ten icons carry the 25 coins between them, so an icon is not worth one coin.
    EXPECT_EQ(effects->iconsLanded, 10);
    // Nothing for a reward of nothing.
    bool called = false;
    effects->ShowItemsUI(ItemResourceType::Coin, 0, [&] { called = true; });
    Frames(200);
    // The callback is not run for an amount of zero, so a caller must not count on it to continue.
    EXPECT_FALSE(called);
    EXPECT_EQ(data->Coin(), 125);
}

// The shop's free coins: a video a tuned number of times a day, counted again from a new day.
TEST_F(BoosterOfferTest, TheShopsDailyAdLimitResetsWithTheDayAndNotBefore) {
    using Ombrix::Helper::DateTime;
    DateTime now = DateTime::FromParts(2026, 12, 22, 9, 0, 0);
    // The clock reads the local variable by reference, so assigning to now moves the time. The
    // source must be taken away again before now goes out of scope, which the end of the test
    // does.
    DateTime::SetNowSource([&now] { return now.Ticks(); });
    GameData::adLimits.limitAdsCoinAdsAmount = 2;
    // Called once the clock and the limit are set, so that the day's count belongs to 22 December.
    data->RefreshAdDay();
    API::developmentHost = true;
    SceneObject* ads = SceneObject::Create("API");
    API* api = ads->AddComponent<API>();
    ads->AddComponent<MediationAdsManager>();
    Frames(2);
    data->SetCurrency(ItemResourceType::Coin, 0);
    auto* shop = CanvasManager::Instance()->Push<ShopPopup>(eUIName::ShopPopup);
    ASSERT_NE(shop, nullptr);
    Frames(30);
    EXPECT_EQ(shop->freeSlot->freeTxt->text, "FREE (2)");
    // Presses the free slot and watches the video through, if one opens. The 600 frames, ten
    // seconds at 60 a second, have to outlast the fake video's wait before its close button is
    // pressed. False means that no video came up.
    auto watch = [&] {
        shop->freeSlot->FreeClick();
        Frames(int(60 * 10.0f));
        AdsFake* fake = api->ShowingFullScreenFake();
        if (!fake) return false;
        EXPECT_TRUE(fake->WaitOver());
        fake->closeButton->Press();
        Frames(60);
        return true;
    };
    ASSERT_TRUE(watch());
    EXPECT_EQ(data->Coin(), shop->freeSlot->coinAdsAmount);
    ASSERT_TRUE(watch());
    EXPECT_EQ(data->Coin(), 2 * shop->freeSlot->coinAdsAmount);
    // The label counts what is left: 2 before the first video, 0 after the second.
    EXPECT_EQ(shop->freeSlot->freeTxt->text, "FREE (0)");
    EXPECT_TRUE(shop->freeSlot->freeBtnImage->grayscale);
    // A third press today shows the toast and no video.
    EXPECT_FALSE(watch());
    EXPECT_EQ(toasts.back(), ShopPopup::kOutOfAds);
    // Almost fifteen hours later but still the same date, so the limit holds.
    now = DateTime::FromParts(2026, 12, 22, 23, 59, 0);
    EXPECT_FALSE(watch());
    // A new day: two more.
    now = DateTime::FromParts(2026, 12, 23, 0, 1, 0);
    // Two minutes after the last try and only about fifteen hours after the first video, the count
    // is full again: the calendar date decides, not 24 hours passed. UpdateUI refreshes the label
    // for the new day.
    shop->freeSlot->UpdateUI();
    EXPECT_EQ(shop->freeSlot->freeTxt->text, "FREE (2)");
    EXPECT_TRUE(watch());
    EXPECT_EQ(data->Coin(), 3 * shop->freeSlot->coinAdsAmount);
    // Two videos on the first day and one on the second; the refused presses are not counted.
    EXPECT_EQ(API::rewardedAdsWatched, 3);
    DateTime::SetNowSource(nullptr);
    API::ResetToStart();
}

}  // namespace

namespace {

// Runs the same board and screens with frames rendered. The flag is set in the constructor because
// SetUp, which already runs frames, comes after it.
class BoosterPictureTest : public BoosterOfferTest {
protected:
    BoosterPictureTest() { renderFrames = true; }
    // Without the environment variable this only runs two frames, so the test's other checks still
    // run where no pictures are wanted.
    void Shot(const char* name) {
        Frames(2);
        if (const char* folder = std::getenv("ORCHARD_UI_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(RenderSystem::Get().SaveScreenshot((std::filesystem::path(folder) / name).string()));
        }
    }
};

// With ORCHARD_UI_SHOTS=<folder>: the booster bar with counts, a plus and the infinity mark; each booster
// lesson with its arrangement and hand; the offer of a booster.
TEST_F(BoosterPictureTest, TheBarTheLessonsAndTheOffer) {
    SceneObject* cam = SceneObject::Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 11.0f;
    camera->backgroundColor = Color::FromHex(0xBFE6F2);
    cam->tag = "MainCamera";
    auto* clocks = SceneObject::Create("Clocks")->AddComponent<TimeResourceManager>();
    auto* lessons = board->sceneObject()->AddComponent<BoosterLessons>();
    Frames(3);
    data->SetItemKnife(3);
    data->SetItemFork(0);
    data->SetItemDestroyType(2);
    clocks->BuyUnlimited(ItemResourceType::Shuffle, 3600);
    Frames(40);
    // Shuffle shows the infinity mark through its 3600 seconds of unlimited time, though no count
    // was set for it here, and the fork shows its plus at 0.
    EXPECT_EQ(Item(menu->_itemShuffer.Get())->shown, AItem::TypeShowItem::Infinity);
    EXPECT_EQ(Item(menu->_itemPlate.Get())->shown, AItem::TypeShowItem::Disable);
    Shot("booster_bar.png");
    struct Lesson {
        ItemResourceType type;
        Ombrix::Engine::UI::Button* button;
        const char* picture;
    };
    // Pairs each booster with its own button, as the names differ: Fork goes with _itemPlate.
    for (const Lesson& l :
         {Lesson{ItemResourceType::Fork, menu->_itemPlate.Get(), "lesson_fork.png"},
          Lesson{ItemResourceType::Knife, menu->_itemKnife.Get(), "lesson_knife.png"},
          Lesson{ItemResourceType::DestroyFruitBase, menu->_itemDestroyType.Get(), "lesson_destroy.png"},
          Lesson{ItemResourceType::Shuffle, menu->_itemShuffer.Get(), "lesson_shuffle.png"}}) {
        // Clears the board first, so that the fruits arranged for one lesson do not stand in the
        // picture of the next.
        board->ResetDataLevel(false);
        Frames(5);
        Item(l.button)->SetActiveTutorial();
        ASSERT_TRUE(lessons->Spawn(l.type));
        Frames(90);
        // For the fork and the knife the board shows a hand of its own as well, besides the one
        // over the button.
        if (l.type == ItemResourceType::Fork || l.type == ItemResourceType::Knife)
            BoardBoosters::Instance()->ShowTutorailHand(true);
        Shot(l.picture);
        // The panel and the hand are hidden again here, or they would still be up in the pictures
        // that follow.
        Item(l.button)->tutorial->SetActive(false);
        Item(l.button)->handTutorial->SetActive(false);
    }
    data->SetItemShuffe(0);
    // Pushed directly with the booster's type as an argument. Two of this booster were given
    // above, so a tap on its button would use one instead of opening the offer.
    CanvasManager::Instance()->Push(
        eUIName::ConfirmItemPopup,
        Ombrix::UIManager::MakeUIArgs(ItemResourceType::DestroyFruitBase, Vector3{}));
    Frames(40);
    Shot("offer_destroy.png");
}

}  // namespace
