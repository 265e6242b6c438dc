#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "data/CurrencyManager.h"
#include "data/ItemResourceData.h"
#include "data/TextData.h"
#include "engine/platform/Content.h"
#include "frame/EventDispatcherExtension.h"

using namespace Ombrix::SaveData;
using Ombrix::EventPayload;
using Ombrix::Engine::SceneObject;

namespace {

class CurrencyTest : public SaveTest::GameDataFixture {};

TEST_F(CurrencyTest, SpendingCoinsLowersBothAmountsAndAsksForTheSpendEffect) {
    GameData* data = Start();
    data->SetCurrency(ItemResourceType::Coin, 100);
    events.clear();
    data->AddCurrency(ItemResourceType::Coin, -30);
    EXPECT_EQ(data->Coin(), 70);
    EXPECT_EQ(data->CoinFake, 70);
    ASSERT_EQ(EventIds(), (std::vector<EventID>{EventID::ShowSpendItemUI, EventID::UpdateData}));
    const EventPayload& spend = events[0].payload;
    EXPECT_EQ(Ombrix::PayloadEnumAs<ItemResourceType>(&spend, 0), ItemResourceType::Coin);
    ASSERT_NE(Ombrix::PayloadString(&spend, 1), nullptr);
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
    data->SetCurrency(ItemResourceType::Diamond, 2147483600);
    data->AddCurrency(ItemResourceType::Diamond, 100);
    EXPECT_EQ(data->Diamond(), 2147483647);

    data = Start();
    EXPECT_EQ(data->Coin(), -15);
    EXPECT_EQ(data->DiamondFake, 2147483647);
}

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
    data->SetAmountOfItem(ItemResourceType::Knife, -3);
    EXPECT_EQ(data->ItemKnife(), 0);
    data->SetItemFork(4);
    data->SetItemShuffe(6);
    data->SetItemDestroyType(1);
    EXPECT_EQ(data->ItemFork(), 4);
    EXPECT_EQ(data->ItemShuffe(), 6);
    EXPECT_EQ(data->ItemDestroyType(), 1);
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
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Heart), 1);
    EXPECT_NE(FileText(eData::ListItemResourceUserData)
                  .find(R"({"key":4,"value":{"amount":1,"isTutorial":false}})"),
              std::string::npos);
    EXPECT_FALSE(Writes([&] { EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Heart), 1); }));
    EXPECT_TRUE(events.empty());  // reading posts nothing
    data->AddAmountOfItem(ItemResourceType::Skin, -1);
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Skin), 0);
    data = Start();
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Heart), 1);
    EXPECT_EQ(data->GetAmountOfItem(ItemResourceType::Skin), 0);
}

TEST_F(CurrencyTest, CounterTextsFollowTheShownAmounts) {
    GameData* data = Start();
    data->SetCurrency(ItemResourceType::Coin, 999);
    data->SetCurrency(ItemResourceType::Diamond, 1500);
    data->SetCurrentLevelInModeLevel(7);

    auto* coins = SceneObject::Create("coins")->AddComponent<TextData>();
    auto* diamonds = SceneObject::Create("diamonds")->AddComponent<TextData>();
    diamonds->textType = TextData::TextType::Diamond;
    diamonds->Refresh();
    auto* level = SceneObject::Create("level")->AddComponent<TextData>();
    level->textType = TextData::TextType::Level;
    level->Refresh();
    int redraws = 0;
    coins->onRefresh = [&](const TextData& t) {
        ++redraws;
        EXPECT_EQ(&t, coins);
    };
    EXPECT_EQ(coins->text, "999");
    EXPECT_EQ(diamonds->text, "1.5K");
    EXPECT_EQ(level->txtOutLocalize, "LEVEL VALUE");
    EXPECT_EQ(level->txtOutLocalizeParrams, (std::map<std::string, std::string>{{"VALUE", "7"}}));

    // A reward of one coin lands: the stored amount was raised at once, the shown one now.
    data->SetCoin(1000);
    EXPECT_EQ(coins->text, "999");
    data->CoinFake += 1;
    Ombrix::EventDispatcherExtension::PostEvent(nullptr, EventID::UpdateData);
    EXPECT_EQ(coins->text, "1.0K");
    EXPECT_EQ(redraws, 1);

    // A disabled counter stops listening and catches up when it is enabled again.
    coins->sceneObject()->SetActive(false);
    data->AddCurrency(ItemResourceType::Coin, 1500);
    EXPECT_EQ(coins->text, "1.0K");
    EXPECT_EQ(diamonds->text, "1.5K");
    coins->sceneObject()->SetActive(true);
    EXPECT_EQ(coins->text, "2.5K");
    data->SetCurrentLevelInModeLevel(12);
    data->AddCurrency(ItemResourceType::None, 0);
    EXPECT_EQ(level->txtOutLocalizeParrams.at("VALUE"), "12");
}

TEST_F(CurrencyTest, TheCatalogueNamesEveryKind) {
    ItemResourceData catalogue = ItemResourceData::Load();
    EXPECT_EQ(catalogue.GetItemResourceInfo(ItemResourceType::None), nullptr);
    for (int kind = 1; kind <= 8; ++kind) {
        const ItemResourceInfo* info = catalogue.GetItemResourceInfo(ItemResourceType(kind));
        ASSERT_NE(info, nullptr) << kind;
        EXPECT_EQ(info->type, ItemResourceType(kind));
        EXPECT_FALSE(info->nameItem.empty());
        EXPECT_EQ(info->icon.rfind("icons/", 0), 0u) << info->icon;
        EXPECT_FALSE(info->detail.empty());
    }
    EXPECT_EQ(catalogue.GetItemResourceInfo(ItemResourceType::Knife)->nameItem, "Knife");
    EXPECT_EQ(ItemResourceData::Get().listItemResource.Count(), 8);
}

TEST_F(CurrencyTest, AMissingOrDamagedCatalogueIsLoggedAndEmpty) {
    const std::string content = folder + "/content";
    std::filesystem::create_directories(content);
    Ombrix::Engine::Content::SetRoot(content);
    EXPECT_EQ(ItemResourceData::Load().listItemResource.Count(), 0);
    EXPECT_TRUE(Logged("Content file 'ItemResourceData.json' is missing"));
    for (const char* text : {"[]", R"({"listItemResource":[]})",
                             R"({"listItemResource":{"list":[{"key":5,"value":{"nameItem":7}}]}})"}) {
        std::ofstream(content + "/ItemResourceData.json", std::ios::trunc) << text;
        logs.clear();
        EXPECT_EQ(ItemResourceData::Load().listItemResource.Count(), 0) << text;
        EXPECT_TRUE(Logged("Item resource catalogue 'ItemResourceData.json'")) << text;
    }
}

TEST_F(CurrencyTest, TheCoinButtonOpensTheShop) {
    auto* bar = SceneObject::Create("bar")->AddComponent<CurrencyManager>();
    int opened = 0;
    CurrencyManager::openShop = [&] { ++opened; };
    bar->OnClickCoin();
    bar->OnClickDiamond();
    bar->OnClickSetting();
    EXPECT_EQ(opened, 1);
    CurrencyManager::openShop = nullptr;
    bar->OnClickCoin();
    EXPECT_TRUE(Logged("CurrencyManager: the coin shop is not wired"));
}

}  // namespace
