// Owning and wearing skins: buying with coins, the theme bar and the theme reached by level progress, and
// the coins a won order pays.
#include "data/GameConfig.h"
#include "data/ThemeInfo.h"
#include "engine/anim/Skin.h"
#include "engine/locale/Localization.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/BoardFixture.h"
#include "ui/hud/FruitCustomerTarget.h"
#include "ui/kit/AvaFruitProgress.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/FruitTargetUI.h"
#include "ui/skins/SkinRules.h"
#include "ui/win/WinPopup.h"

using namespace Ombrix::Engine;

namespace {

// Counts UpdateSkin events in `redraws`, so a test can tell a skin that was put on from a request
// that was refused.
class SkinRulesTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        config = SceneObject::Create("Config")->AddComponent<GameConfig>();
        ASSERT_TRUE(config->themeInfo);
        // A failed assertion here skips the test body, which indexes the themes directly up to 3
        // and needs a last one beyond them.
        ASSERT_GE(config->themeInfo->listTheme.size(), 6u);
        Ombrix::EventDispatcher::RegisterListener(
            EventID::UpdateSkin, Ombrix::EventHandler::FromFunction(
                                     this, [this](Component*, const Ombrix::EventPayload*) { ++redraws; }));
    }
    void TearDown() override {
        // The listener captured the fixture, so it has to go before the fixture does. It is named
        // by the same owner, `this`, with no function.
        Ombrix::EventDispatcher::RemoveListener(EventID::UpdateSkin,
                                                Ombrix::EventHandler::FromFunction(this, nullptr));
        BoardFixture::TearDown();
    }
    GameConfig* config = nullptr;
    int redraws = 0;
};

}  // namespace

TEST_F(SkinRulesTest, TheShippedCatalogueHasOneThemeForEachSkinInUnlockOrder) {
    ASSERT_TRUE(Localization::Load());
    const auto& themes = SkinRules::Themes();
    for (size_t i = 0; i < themes.size(); ++i) {
        // A theme's place in the list is also its skin id, so the two can be compared directly.
        EXPECT_EQ(themes[i].idThemeInSkinFile, int(i));
        if (i > 0) {
            // Strictly greater: two themes unlocking at the same level would leave a progress bar
            // of width zero between them.
            EXPECT_GT(themes[i].levelUnlock, themes[i - 1].levelUnlock);
        }
        // ParseColor hands back its second argument for text it cannot read, so any other result
        // means the colour was parsed.
        EXPECT_NE(ThemeInfo::ParseColor(themes[i].iconLightTheme, 0x123456), 0x123456u) << i;
        for (const std::string* term : {&themes[i].titleLocalize, &themes[i].nextFruitLocalize,
                                        &themes[i].reachedLocalize, &themes[i].customNeedLocalize})
            EXPECT_TRUE(Localization::HasTerm("English", *term)) << *term;
    }
    // Compares addresses: the lookup returns the catalogue's own entry, and null for an id that no
    // theme has.
    EXPECT_EQ(config->themeInfo->GetAThemeDataWithSkinId(3), &themes[3]);
    EXPECT_EQ(config->themeInfo->GetAThemeDataWithSkinId(9), nullptr);
    Localization::Clear();
}

TEST_F(SkinRulesTest, ASkinBoughtWithTooFewCoinsIsRefusedAndCostsNothing) {
    // One coin short of the price of 500, the nearest amount that must still be refused.
    data->SetCoin(499);
    EXPECT_EQ(SkinRules::BuyWithCoins(1, 500), SkinRules::Buy::NotEnoughCoins);
    EXPECT_EQ(data->Coin(), 499);
    EXPECT_FALSE(data->CheckSkinUnlock(1));
    EXPECT_EQ(data->SkinSelectedID(), 0);
    EXPECT_EQ(redraws, 0);

    data->SetCoin(650);
    EXPECT_EQ(SkinRules::BuyWithCoins(1, 500), SkinRules::Buy::Bought);
    // 650 - 500 = 150. Buying also puts the skin on, which accounts for the single redraw.
    EXPECT_EQ(data->Coin(), 150);
    EXPECT_TRUE(data->CheckSkinUnlock(1));
    EXPECT_EQ(data->SkinSelectedID(), 1);
    EXPECT_EQ(redraws, 1);
    // Owned already: nothing is spent again.
    EXPECT_EQ(SkinRules::BuyWithCoins(1, 100), SkinRules::Buy::AlreadyOwned);
    // The second price, 100, was within the 150 left, so it was ownership and not the balance that
    // stopped the purchase.
    EXPECT_EQ(data->Coin(), 150);
}

TEST_F(SkinRulesTest, OnlyAnOwnedSkinIsWorn) {
    EXPECT_FALSE(SkinRules::Wear(4));
    EXPECT_EQ(data->SkinSelectedID(), 0);
    data->UnlockSkin(4);
    EXPECT_TRUE(SkinRules::Wear(4));
    EXPECT_EQ(data->SkinSelectedID(), 4);
    // Only the successful Wear raised the event; the refused one and the bare unlock did not.
    EXPECT_EQ(redraws, 1);
}

TEST_F(SkinRulesTest, LevelProgressFillsTheBarAndReachingTheThemeGrantsItsSkinOrItsCoins) {
    const auto& themes = SkinRules::Themes();
    const int width = themes[1].levelUnlock - themes[0].levelUnlock;
    // Progress counts the levels finished, one less than the current level. With unlock levels 1
    // and 6 the width is 5: level 2 gives 0 of 5 and level 7 gives 5 of 5.
    data->SetCurrentLevelInModeLevel(themes[0].levelUnlock + 1);
    SkinRules::Bar bar = SkinRules::ThemeBar();
    EXPECT_TRUE(bar.hasNext);
    EXPECT_EQ(bar.n, width);
    EXPECT_EQ(bar.v, 0);
    EXPECT_FALSE(bar.Full());
    data->SetCurrentLevelInModeLevel(themes[1].levelUnlock + 1);
    EXPECT_TRUE(SkinRules::ThemeBar().Full());

    // With the ad setting the skin waits for a rewarded ad; the theme still moves on.
    SkinRules::Reached withAds = SkinRules::ReachNextTheme(true);
    EXPECT_TRUE(withAds.reached);
    EXPECT_FALSE(withAds.granted);
    // The theme index advances even when the skin is held back, so the next call goes on to
    // themes[2].
    EXPECT_EQ(data->CurrentTheme(), 1);
    EXPECT_FALSE(data->CheckSkinUnlock(themes[1].idThemeInSkinFile));

    // The level was not raised since the last call, so ReachNextTheme does not check progress
    // itself; a caller has to look at Full() first.
    SkinRules::Reached granted = SkinRules::ReachNextTheme(false);
    EXPECT_TRUE(granted.granted);
    EXPECT_EQ(granted.skinId, themes[2].idThemeInSkinFile);
    EXPECT_TRUE(data->CheckSkinUnlock(granted.skinId));
    EXPECT_EQ(data->SkinSelectedID(), granted.skinId);
    // The theme reached with the ad setting raised no event; the one redraw comes from the granted
    // skin.
    EXPECT_EQ(redraws, 1);

    // A theme whose skin was bought before pays its coins instead.
    data->UnlockSkin(themes[3].idThemeInSkinFile);
    SkinRules::Reached coins = SkinRules::ReachNextTheme(false);
    EXPECT_FALSE(coins.granted);
    EXPECT_EQ(coins.coins, themes[3].coinRewardIfUnlockSkin);
    // Being paid in coins leaves the skin worn before in place.
    EXPECT_EQ(data->SkinSelectedID(), granted.skinId);

    // The last theme has no bar and nothing more to reach.
    data->SetCurrentTheme(int32_t(themes.size()) - 1);
    EXPECT_FALSE(SkinRules::ThemeBar().hasNext);
    EXPECT_FALSE(SkinRules::ReachNextTheme(false).reached);
    EXPECT_EQ(data->CurrentTheme(), int32_t(themes.size()) - 1);
}

TEST(WinRewardTest, AWonOrderPaysTwoToThePowerOfItsKindsLessTwo) {
    struct Case {
        FruitOrder order;
        float multiplier;
        int32_t coins;
    };
    // Each entry pays count x 2^(kind - 2), and kinds below 2 pay nothing. {3, 2} and {4, 1} give
    // 2 x 2 + 1 x 4 = 8, or 12 at 1.5. {10, 1} gives 2^8 = 256. {2, 3} at 0.5 gives 1.5, cut down
    // to 1.
    const Case cases[] = {
        {{"1", {{0, 5}, {1, 3}}}, 1.5f, 0},  {{"1", {{3, 2}, {4, 1}}}, 1.0f, 8},
        {{"1", {{3, 2}, {4, 1}}}, 1.5f, 12}, {{"1", {{10, 1}}}, 1.0f, 256},
        {{"1", {{2, 3}}}, 0.5f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(WinPopup::CoinRewardFor(c.order, c.multiplier), c.coins);
}

TEST(ThemeColorTest, OnlyAFullHashColourIsRead) {
    EXPECT_EQ(ThemeInfo::ParseColor("#FF8FC8", 1), 0xFF8FC8u);
    // In turn: empty, no hash, five digits, letters that are not hex, and eight digits. Each must
    // give the fallback, 7.
    for (const char* bad : {"", "FF8FC8", "#FF8FC", "#GG0000", "#FF8FC8AA"})
        EXPECT_EQ(ThemeInfo::ParseColor(bad, 7), 7u) << bad;
}

// Every skinned view of the level screens redraws in the skin put on.
TEST_F(SkinRulesTest, OrderEntriesAndTheAvatarRedrawInTheSkinPutOn) {
    auto* root = UI::RectTransform::Create("Views");
    auto* entry = root->sceneObject()->AddComponent<FruitTargetUI>();
    entry->skeletonGraphic = FruitIcon::Make(root, "Entry", 100.0f);
    auto* need = SceneObject::Create("Need", root)->AddComponent<FruitCustomerTarget>();
    need->skeletonGraphic = FruitIcon::Make(root, "Need", 100.0f);
    auto* avatar = SceneObject::Create("Avatar", root)->AddComponent<AvaFruitProgress>();
    avatar->skeletonGraphic = FruitIcon::Make(root, "Avatar", 100.0f);
    // The avatar's icon is dressed directly, while the other two get their fruit through
    // SetIconFruit.
    FruitIcon::Dress(avatar->skeletonGraphic.Get(), 4);
    Frames(2);
    entry->SetIconFruit(3);
    need->SetIconFruit(5);
    // Gives an empty name when the skeleton or its skin is missing, so the comparison fails
    // instead of dereferencing null.
    auto skinOf = [](SkeletonGraphic* ske) {
        return ske && ske->skeleton() && ske->skeleton()->skin() ? ske->skeleton()->skin()->name()
                                                                 : std::string();
    };
    EXPECT_EQ(skinOf(entry->skeletonGraphic.Get()), "S0");
    // Wear refuses a skin that is not owned, so the unlock has to come first.
    data->UnlockSkin(2);
    ASSERT_TRUE(SkinRules::Wear(2));
    Frames(3);
    EXPECT_EQ(skinOf(entry->skeletonGraphic.Get()), "S2");
    EXPECT_EQ(skinOf(need->skeletonGraphic.Get()), "S2");
    EXPECT_EQ(skinOf(avatar->skeletonGraphic.Get()), "S2");
    // The redraw changes the skin only; each entry keeps the fruit it was given.
    EXPECT_EQ(entry->_idFruit, 3);
    EXPECT_EQ(need->_idFruit, 5);
}
