/*
 * Checks that ads wait for the player's consent and start once SetGDPRShowed(true) has stored it.
 * The first group varies when the answer comes and looks at the mediation service and the banner.
 * The second watches app-open and native ads, with an ad network and on the development host. Both
 * set UseGDPR before starting the ads and then look at the state on each side of the answer.
 */
#include "AdsFixture.h"
#include "NetworkAdsFixture.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;
using ServicesTest::AdsFixture;

namespace {

struct ConsentCase {
    const char* name;
    // Seconds of play before the answer; negative: answered on an earlier run.
    float answeredAfter;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // messages instead of raw bytes.
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class AdsConsentStartTest : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentStartTest, WithConsentAskedForTheAdsStartTheFrameAfterTheAnswerHoweverLateItComes) {
    const ConsentCase& c = GetParam();
    info.UseGDPR = true;
    // With zero here, starting at level 1 does not hold the banner back, which leaves consent as
    // the thing waited for.
    info.LevelStartShowBanner = 0;
    if (c.answeredAfter < 0.0f) {
        // The stored answer of an earlier run, read with the player data.
        auto* earlier = SceneObject::Create("Earlier")->AddComponent<GameData>();
        // Stored through a separate GameData that is destroyed before StartAds, so the answer has
        // to come back from storage.
        earlier->SetGDPRShowed(true);
        SceneObject::Destroy(earlier->sceneObject());
        Frames(1);
    }
    StartAds(1);
    if (c.answeredAfter >= 0.0f) {
        // RunFor is given a point on the unscaled clock, hence the sum; for the AtOnce case that
        // point is now.
        Engine::RunFor(Time::unscaledTime + c.answeredAfter);
        // The configuration has loaded but nothing has started, which shows that the missing
        // answer is what holds the ads.
        EXPECT_TRUE(API::adsConfigLoaded);
        EXPECT_FALSE(api->finishSetData);
        EXPECT_FALSE(AdMediation::IsInitialized());
        EXPECT_FALSE(API::IsBannerShowing);
        data->SetGDPRShowed(true);
        Frames(1);
    }
    // Shared by all cases: an earlier answer must have taken effect by the end of StartAds, a
    // later one within the single frame above.
    EXPECT_TRUE(api->finishSetData);
    EXPECT_TRUE(manager->adsInitializationCompleted);
    EXPECT_EQ(manager->mBannerPosition, BannerPosition::Top);
    EXPECT_TRUE(API::IsBannerShowing);
    EXPECT_TRUE(AdMediation::CurrentBanner().displayed);
}

INSTANTIATE_TEST_SUITE_P(Answers, AdsConsentStartTest,
                         ::testing::Values(ConsentCase{"OnAnEarlierRun", -1.0f}, ConsentCase{"AtOnce", 0.0f},
                                           ConsentCase{"AfterAMinute", 60.0f},
                                           ConsentCase{"AfterTenMinutes", 600.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class NetworkAdsConsentTest : public ServicesTest::NetworkAdsFixture,
                              public ::testing::WithParamInterface<bool> {};

// The app-open and native ads, on a device with an ad network or on the development host.
TEST_P(NetworkAdsConsentTest, NoAppOpenOrNativeAdIsAskedForOrShownBeforeTheConsent) {
    API::developmentHost = GetParam();
    info.UseGDPR = true;
    StartNetworkAds(5);
    // Runs past the request wait, comes back to the foreground and outlasts the loading cover, so
    // that an ad not held by consent would have had time to be requested or shown.
    RunSeconds(AppOpenAdManager::kRequestWaitSeconds + 5.0f);
    BackToForeground();
    RunSeconds(info.TimeLoading + 0.1f);
    EXPECT_TRUE(NetworkAds::RequestedUnits().empty());
    EXPECT_TRUE(NativeAds::RequestedUnits().empty());
    EXPECT_EQ(api->ShowingFullScreenFake(), nullptr);

    data->SetGDPRShowed(true);
    RunSeconds(AppOpenAdManager::kRequestWaitSeconds + 0.1f);
    // The development host asks no network even with consent, so it stays at zero requests where
    // the network case has one.
    EXPECT_EQ(NetworkAds::RequestedUnits().size(), GetParam() ? 0u : 1u);
    EXPECT_EQ(NativeAds::RequestedUnits().size(), GetParam() ? 0u : 1u);
    BackToForeground();
    RunSeconds(info.TimeLoading + 0.1f);
    // With consent, the return to the foreground shows a placeholder on the development host only.
    EXPECT_EQ(api->ShowingFullScreenFake() != nullptr, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Hosts, NetworkAdsConsentTest, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Development" : "Network");
});

}  // namespace
