/*
 * Tests the player's currencies and booster counts, the labels that display them, the catalogue
 * describing the item kinds and the currency bar. A currency has a stored amount and a shown one
 * (CoinFake, DiamondFake), and the shown one may lag behind while a reward is on its way.
 * AddCurrency moves both and posts UpdateData, on which enabled TextData counters redraw from the
 * shown amount. Booster counts follow other rules: they stop at zero and post UpdateItem. Repeated
 * Start() calls reload the data to prove what was stored.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "data/ItemResourceData.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/ScreenFixture.h"
#include "ui/kit/CurrencyManager.h"
#include "ui/kit/TextData.h"

using namespace Ombrix::SaveData;
using Ombrix::EventPayload;
using Ombrix::Engine::SceneObject;

namespace {

class CurrencyTest : public SaveTest::GameDataFixture {};

TEST_F(CurrencyTest, SpendingCoinsLowersBothAmountsAndAsksForTheSpendEffect) {
    GameData* data = Start();
    data->SetCurrency(ItemResourceType::Coin, 100);
    // Drops what SetCurrency posted, so that the indexes below refer to the spending alone.
    events.clear();
    data->AddCurrency(ItemResourceType::Coin, -30);
    EXPECT_EQ(data->Coin(), 70);
    EXPECT_EQ(data->CoinFake, 70);
    // The order matters to listeners: the spend effect is announced before the refresh.
    ASSERT_EQ(EventIds(), (std::vector<EventID>{EventID::ShowSpendItemUI, EventID::UpdateData}));
    const EventPayload& spend = events[0].payload;
    EXPECT_EQ(Ombrix::PayloadEnumAs<ItemResourceType>(&spend, 0), ItemResourceType::Coin);
    ASSERT_NE(Ombrix::PayloadString(&spend, 1), nullptr);
    // The amount travels as text with its sign, between the item kind and a flag.
    EXPECT_EQ(*Ombrix::PayloadString(&spend, 1), "-30");
    ASSERT_NE(Ombrix::PayloadBool(&spend, 2), nullptr);
    EXPECT_TRUE(*Ombrix::PayloadBool(&spend, 2));
    EXPECT_EQ(spend.size(), 3u);
    EXPECT_EQ(events[1].payload.size(), 0u);

    // Earning posts no spend event. The shown amount moves by the same step even when it lags behind.
    data->SetCoin(500);
    events.clear();
    data->AddCurrency(ItemResourceType::Coin, 50);
    EXPECT_EQ(data->Coin(), 550);
    EXPECT_EQ(data->CoinFake, 120);
    EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::UpdateData}));

    // After loading, the shown amount starts equal to the stored one, so a lag does not survive a
    // restart.
    data = Start();
    EXPECT_EQ(data->Coin(), 550);
    EXPECT_EQ(data->CoinFake, 550);
}

TEST_F(CurrencyTest, DiamondsHaveNoSpendEffectAndOtherKindsChangeNothing) {
    GameData* data = Start();
    data->AddCurrency(ItemResourceType::Diamond, 12);
    data->AddCurrency(ItemResourceType::Diamond, -5);
    EXPECT_EQ(data->Diamond(), 7);
    EXPECT_EQ(data->DiamondFake, 7);
    EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::UpdateData, EventID::UpdateData}));

    // Kinds that are not currencies write nothing, yet both calls still post UpdateData. Even
    // Knife, which has a count of its own, is not changed through the currency calls.
    for (auto type : {ItemResourceType::Knife, ItemResourceType::None, ItemResourceType::Heart}) {
        events.clear();
        EXPECT_FALSE(Writes([&] {
            data->AddCurrency(type, 1);
            data->SetCurrency(type, 9);
        }));
        EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::UpdateData, EventID::UpdateData}));
    }
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Knife), 2);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->Diamond(), 7);

    // No lower bound, and no wrap at the 32-bit limits.
    data->SetCurrency(ItemResourceType::Coin, 10);
    data->AddCurrency(ItemResourceType::Coin, -25);
    EXPECT_EQ(data->Coin(), -15);
    // 2147483600 + 100 would be 2147483700, beyond the largest 32-bit value, so the sum stops at
    // 2147483647.
    data->SetCurrency(ItemResourceType::Diamond, 2147483600);
    data->AddCurrency(ItemResourceType::Diamond, 100);
    EXPECT_EQ(data->Diamond(), 2147483647);

    data = Start();
    EXPECT_EQ(data->Coin(), -15);
    EXPECT_EQ(data->DiamondFake, 2147483647);
}

// Results below zero are cut to 0 and results above the 32-bit range to its maximum. Knife starts
// at 2, so adding 3 gives 5. Adding the largest value to DestroyFruitBase ends at exactly that
// value.
TEST_F(CurrencyTest, BoosterCountsNeverGoBelowZeroAndAreStored) {
    GameData* data = Start();
    struct Case {
        ItemResourceType type;
        int32_t add;
        int32_t expected;
    };
    for (const Case& c : {Case{ItemResourceType::Shuffle, -5, 0}, Case{ItemResourceType::Knife, 3, 5},
                          Case{ItemResourceType::Fork, -2, 0},
                          Case{ItemResourceType::DestroyFruitBase, 2147483647, 2147483647}}) {
        events.clear();
        data->AddAmountOfItem(c.type, c.add);
        EXPECT_EQ(data->GetAmountOfItem(c.type), c.expected) << int(c.type);
        EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::UpdateItem}));
    }
    // The setter applies the same lower bound as adding does.
    data->SetAmountOfItem(ItemResourceType::Knife, -3);
    EXPECT_EQ(data->ItemKnife(), 0);
    data->SetItemFork(4);
    data->SetItemShuffe(6);
    data->SetItemDestroyType(1);
    EXPECT_EQ(data->ItemFork(), 4);
    EXPECT_EQ(data->ItemShuffe(), 6);
    EXPECT_EQ(data->ItemDestroyType(), 1);
    // Amount and tutorial flag share one stored entry, so the flag is set first and the count
    // changed afterwards: 4 + 1 = 5 must not clear it.
    data->SetIsShowTutorialItemFork(true);
    data->AddAmountOfItem(ItemResourceType::Fork, 1);

    data = Start();
    EXPECT_EQ(data->ItemKnife(), 0);
    EXPECT_EQ(data->ItemFork(), 5);
    EXPECT_TRUE(data->IsShowTutorialItemFork());  // the count change keeps the tutorial flag
    EXPECT_EQ(data->ItemShuffe(), 6);
    EXPECT_EQ(data->ItemDestroyType(), 1);
}

TEST_F(CurrencyTest, AKindWithoutAnEntryStartsWithOneAndIsStoredOnFirstRead) {
    GameData* data = Start();
    // This read has a side effect: it creates the missing entry with amount 1 and writes the list.
    // The second read below finds the entry and writes nothing.
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Heart), 1);
    EXPECT_NE(FileText(eData::ListItemResourceUserData)
                  .find(R"({"key":4,"value":{"amount":1,"isTutorial":false}})"),
              std::string::npos);
    EXPECT_FALSE(Writes([&] { EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Heart), 1); }));
    EXPECT_TRUE(events.empty());  // reading posts nothing
    // With the starting amount of one, 1 - 1 leaves 0, and that zero is stored and not replaced by
    // a new one on the next read.
    data->AddAmountOfItem(ItemResourceType::Skin, -1);
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Skin), 0);
    data = Start();
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Heart), 1);
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Skin), 0);
}

// A label with its counter; the counter is added last, so it finds the label of its own object.
TextData* Counter(const char* name, TextData::TextType type) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<Ombrix::Engine::UI::Text>();
    // The object is inactive while the counter is added, so textType is set before SetActive(true)
    // enables the counter and it draws its first text.
    o->SetActive(false);
    auto* counter = o->AddComponent<TextData>();
    counter->textType = type;
    o->SetActive(true);
    return counter;
}

// Needs a counter whose txtOut is bound. The reference follows the label, so another call after an
// event sees the new text.
const std::string& Shown(const TextData* counter) {
    return counter->txtOut->text;
}

TEST_F(CurrencyTest, CounterTextsFollowTheShownAmounts) {
    ASSERT_TRUE(Ombrix::Engine::Localization::Load());
    GameData* data = Start();
    data->SetCurrency(ItemResourceType::Coin, 999);
    data->SetCurrency(ItemResourceType::Diamond, 1500);
    // The two level values differ on purpose: showing 7 and not 3 proves which one the counter
    // reads.
    data->SetCurrentLevelInModeLevel(7);
    data->SetCurrentLevel(3);

    TextData* coins = Counter("coins", TextData::TextType::Coin);
    TextData* diamonds = Counter("diamonds", TextData::TextType::Diamond);
    TextData* level = Counter("level", TextData::TextType::Level);
    EXPECT_EQ(Shown(coins), "999");
    // 999 is written in full, while from 1000 on the amounts here appear in thousands with one
    // decimal: 1500 / 1000 gives 1.5K.
    EXPECT_EQ(Shown(diamonds), "1.5K");
    // The level of level mode, through the term beside the label.
    ASSERT_TRUE(level->txtOutLocalize);
    EXPECT_EQ(level->txtOutLocalize->sceneObject(), level->sceneObject());
    EXPECT_EQ(level->txtOutLocalize->Term(), "LEVEL VALUE");
    EXPECT_EQ(Shown(level), "LEVEL 7");

    // A reward of one coin lands: the stored amount was raised at once, the shown one now.
    data->SetCoin(1000);
    EXPECT_EQ(Shown(coins), "999");
    // Writing the field directly posts nothing, so the event follows by hand. 999 + 1 = 1000 is
    // then shown as 1.0K, matching the stored amount again.
    data->CoinFake += 1;
    Ombrix::EventDispatcherExtension::PostEvent(nullptr, EventID::UpdateData);
    EXPECT_EQ(Shown(coins), "1.0K");

    // A disabled counter stops listening and catches up when it is enabled again.
    coins->sceneObject()->SetActive(false);
    // Raises stored and shown coins to 2500. The disabled label keeps its old text until it is
    // enabled, when it redraws without waiting for an event.
    data->AddCurrency(ItemResourceType::Coin, 1500);
    EXPECT_EQ(Shown(coins), "1.0K");
    EXPECT_EQ(Shown(diamonds), "1.5K");
    coins->sceneObject()->SetActive(true);
    EXPECT_EQ(Shown(coins), "2.5K");
    data->SetCurrentLevelInModeLevel(12);
    EXPECT_EQ(Shown(level), "LEVEL 7");
    // Adds nothing; it serves to post UpdateData, since setting the level alone does not refresh
    // the label.
    data->AddCurrency(ItemResourceType::None, 0);
    EXPECT_EQ(Shown(level), "LEVEL 12");
    EXPECT_EQ(level->txtOutLocalize->Parameters(), (Ombrix::Engine::LocalizationParams{{"VALUE", "12"}}));
    // The tables would otherwise stay loaded, and the next test expects the bare term.
    Ombrix::Engine::Localization::Clear();
}

TEST_F(CurrencyTest, ACounterDrawsIntoTheLabelItIsGivenOrSaysItHasNone) {
    GameData* data = Start();
    data->SetCurrency(ItemResourceType::Diamond, 42);
    SceneObject* bar = SceneObject::Create("bar");
    auto* label = SceneObject::Create("label", bar->transform())->AddComponent<Ombrix::Engine::UI::Text>();
    // Inactive for the same reason as in Counter: the counter must have its label and type before
    // it is enabled. The label sits on a child object, so it could not be found on the counter's
    // own.
    bar->SetActive(false);
    auto* counter = bar->AddComponent<TextData>();
    counter->textType = TextData::TextType::Diamond;
    counter->txtOut = Ombrix::Engine::Ref<Ombrix::Engine::UI::Text>(label);
    bar->SetActive(true);
    EXPECT_EQ(label->text, "42");

    // A level counter on the given label keeps its term beside that label.
    counter->textType = TextData::TextType::Level;
    // The type changed after the counter was enabled and no event was posted, so the redraw is
    // requested by hand.
    counter->Refresh();
    ASSERT_TRUE(counter->txtOutLocalize);
    EXPECT_EQ(counter->txtOutLocalize->sceneObject(), label->sceneObject());
    EXPECT_EQ(label->text, "LEVEL VALUE");  // no language tables loaded: the term itself

    SceneObject::Create("bare")->AddComponent<TextData>();
    EXPECT_TRUE(Logged("TextData 'bare' has no text to show"));
    // Posts UpdateData while a counter without a label exists; the refresh has to get past it.
    data->AddCurrency(ItemResourceType::Coin, 5);
}

TEST_F(CurrencyTest, TheCatalogueNamesEveryKind) {
    ItemResourceData catalogue = ItemResourceData::Load();
    EXPECT_EQ(catalogue.GetItemResourceInfo(ItemResourceType::None), nullptr);
    // Kinds run from 1 to 8, with None outside the catalogue. The count at the end of the test
    // must grow together with this range.
    for (int kind = 1; kind <= 8; ++kind) {
        const ItemResourceInfo* info = catalogue.GetItemResourceInfo(ItemResourceType(kind));
        ASSERT_NE(info, nullptr) << kind;
        EXPECT_EQ(info->type, ItemResourceType(kind));
        EXPECT_FALSE(info->nameItem.empty());
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // a prefix.
        EXPECT_EQ(info->icon.rfind("icons/", 0), 0u) << info->icon;
        EXPECT_FALSE(info->detail.empty());
    }
    EXPECT_EQ(catalogue.GetItemResourceInfo(ItemResourceType::Knife)->nameItem, "Knife");
    EXPECT_EQ(ItemResourceData::Get().listItemResource.Count(), 8);
}

TEST_F(CurrencyTest, AMissingOrDamagedCatalogueIsLoggedAndEmpty) {
    const std::string content = folder + "/content";
    std::filesystem::create_directories(content);
    // Moves the content root to an empty folder, so the shipped catalogue is not found.
    Ombrix::Engine::Content::SetRoot(content);
    EXPECT_EQ(ItemResourceData::Load().listItemResource.Count(), 0);
    EXPECT_TRUE(Logged("Content file 'ItemResourceData.json' is missing"));
    // Three kinds of damage: a list at the top, a list where an object belongs, and a number as
    // the name. The last shows that one bad field empties the whole catalogue.
    for (const char* text : {"[]", R"({"listItemResource":[]})",
                             R"({"listItemResource":{"list":[{"key":5,"value":{"nameItem":7}}]}})"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(content + "/ItemResourceData.json", std::ios::trunc) << text;
        logs.clear();
        EXPECT_EQ(ItemResourceData::Load().listItemResource.Count(), 0) << text;
        EXPECT_TRUE(Logged("Item resource catalogue 'ItemResourceData.json'")) << text;
    }
}

class CurrencyBarTest : public ScreenTesting::ScreenFixture {};

TEST_F(CurrencyBarTest, TheCoinButtonOpensTheShopAndTheOthersDoNothing) {
    List(Ombrix::UIManager::eUIName::ShopPopup, Ombrix::UIManager::eUIType::Popup, "shop");
    MakeManager();
    Frames(1);
    auto button = [](const char* name) {
        return Ombrix::Engine::Ref<Ombrix::Engine::UI::Button>(
            SceneObject::Create(name)->AddComponent<Ombrix::Engine::UI::Button>());
    };
    auto* bar = SceneObject::Create("bar")->AddComponent<CurrencyManager>();
    // The buttons are assigned before the next frame, so the bar has them when it starts.
    bar->coinButton = button("coin");
    bar->diamondButton = button("diamond");
    bar->settingButton = button("setting");
    Frames(1);
    bar->diamondButton->Press();
    bar->settingButton->Press();
    EXPECT_TRUE(ScreenTesting::Calls().empty());
    bar->coinButton->Press();
    // Opening the popup must run its steps in this order, with Init0 after the object is enabled.
    EXPECT_EQ(ScreenTesting::Calls(),
              (std::vector<std::string>{"shop:Awake", "shop:OnEnable", "shop:Init0"}));

    // A bar without buttons starts quietly; without a screen stack the coin click says so.
    SceneObject::Create("plain")->AddComponent<CurrencyManager>();
    Frames(1);
    // Removes the screen stack; the handler is then called directly and must log instead of
    // opening the shop.
    SceneObject::DestroyImmediate(manager->sceneObject());
    bar->OnClickCoin();
    EXPECT_TRUE(Logged("CurrencyManager: no screen stack to open the coin shop"));
}

}  // namespace
