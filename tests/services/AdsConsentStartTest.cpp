#include "AdsFixture.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;
using ServicesTest::AdsFixture;

namespace {

struct ConsentCase {
    const char* name;
    // Seconds of play before the answer; negative: answered on an earlier run.
    float answeredAfter;
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class AdsConsentStartTest : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentStartTest, WithConsentAskedForTheAdsStartTheFrameAfterTheAnswerHoweverLateItComes) {
    const ConsentCase& c = GetParam();
    info.UseGDPR = true;
    info.LevelStartShowBanner = 0;
    if (c.answeredAfter < 0.0f) {
        // The stored answer of an earlier run, read with the player data.
        auto* earlier = SceneObject::Create("Earlier")->AddComponent<GameData>();
        earlier->SetGDPRShowed(true);
        SceneObject::Destroy(earlier->sceneObject());
        Frames(1);
    }
    StartAds(1);
    if (c.answeredAfter >= 0.0f) {
        Engine::RunFor(Time::unscaledTime + c.answeredAfter);
        EXPECT_TRUE(API::adsConfigLoaded);
        EXPECT_FALSE(api->finishSetData);
        EXPECT_FALSE(AdMediation::IsInitialized());
        EXPECT_FALSE(API::IsBannerShowing);
        data->SetGDPRShowed(true);
        Frames(1);
    }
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
