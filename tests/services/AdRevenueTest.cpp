/*
 * Checks what is reported when an ad pays and when the mediation service calls back. Payments run
 * from a table inside a level-mode game: each must add exactly its listed analytics events, in
 * order, and one attribution record. The two sides differ in currency, since the events say USD
 * while the record keeps what the ad named. The second test calls the registered callbacks
 * directly and reads their effect on the manager, before and after it is destroyed.
 */
#include <functional>

#include "NetworkAdsFixture.h"
#include "gameplay/flow/GameManager.h"
#include "services/ads/AdRevenue.h"

using namespace Ombrix::Engine;
using ServicesTest::NetworkAdsFixture;
using Strings = std::vector<std::string>;

namespace {

class AdRevenueTest : public NetworkAdsFixture {};

struct PaidCase {
    const char* what;
    // Held as a function so that the payment happens inside the loop, after the counts have been
    // taken, and not while the table is being built.
    std::function<void()> pay;
    // Events in the order sent, each with its parameters in order; the format and the value reported.
    std::vector<std::pair<std::string, Strings>> events;
    const char* format;
};

TEST_F(AdRevenueTest, PaidNoticesSendTheirEventsAndParametersInOrderWithTheValueInUnits) {
    const Strings impression{"ad_platform", "ad_format", "currency", "value"};
    const Strings revenue{"level", "level_mode", "ad_platform", "ad_format", "currency", "value"};
    const std::string network = std::string("ad_impression_") + AdRevenue::kNetworkName;
    // Both notices send the same two events but in opposite order, so each row lists its own.
    // Amounts come in millionths: 1'234'567 must be reported as 1.234567.
    const PaidCase cases[] = {
        {"app open",
         [] { AdRevenue::AppOpenPaid(1'234'567, "EUR"); },
         {{network, impression}, {"ad_revenue_sdk", revenue}},
         "appopen"},
        {"native",
         [] { AdRevenue::NativePaid(1'234'567, "EUR"); },
         {{"ad_revenue_sdk", revenue}, {network, impression}},
         "nativeads"},
    };
    StartNetworkAds(3);
    data->SetCurrentLevelInModeLevel(6);
    auto* flow = SceneObject::Create("Flow")->AddComponent<GameManager>();
    flow->gameMode = GameManager::GameModeName::Level;
    // The flow object in level mode is what puts level_mode among the revenue parameters; the last
    // part of the test changes the mode and the parameter goes.
    flow->gameplayStatus = GameManager::GamePlayState::playing;
    for (const auto& c : cases) {
        const size_t before = Analytics().size();
        const size_t recordsBefore = Attribution().size();
        c.pay();
        auto events = Analytics();
        // Has to be an ASSERT, because the loop below indexes that many new events.
        ASSERT_EQ(events.size(), before + c.events.size()) << c.what;
        for (size_t i = 0; i < c.events.size(); ++i) {
            const auto& e = events[before + i];
            EXPECT_EQ(e.name, c.events[i].first) << c.what;
            EXPECT_EQ(e.Keys(), c.events[i].second) << c.what << " " << e.name;
            EXPECT_EQ(e.Param("ad_platform"), AdRevenue::kNetworkName) << c.what;
            EXPECT_EQ(e.Param("ad_format"), c.format) << c.what;
            EXPECT_EQ(e.Param("currency"), "USD") << c.what;
            // Reads the value as the last parameter, which the key comparison above has just
            // confirmed.
            EXPECT_EQ(e.params.back().second, nlohmann::json(1.234567)) << c.what;
        }
        EXPECT_EQ(Last(events, "ad_revenue_sdk").Param("level"), std::to_string(data->CurrentLevelOfMode()));
        auto records = Attribution();
        ASSERT_EQ(records.size(), recordsBefore + 1) << c.what;
        // The attribution record keeps the ad's own currency.
        EXPECT_EQ(records.back().Param("source"), AdRevenue::kNetworkName);
        EXPECT_EQ(records.back().Param("currency"), "EUR");
        // Read by position, so the value has to stay the second parameter of the record.
        EXPECT_EQ(records.back().params[1].second, nlohmann::json(1.234567));
    }
    // Outside a level-mode game there is no level_mode.
    flow->gameMode = GameManager::GameModeName::Endless;
    AdRevenue::AppOpenPaid(10, "USD");
    // Only level_mode drops out; level is still sent and the order of the rest is unchanged.
    EXPECT_EQ(Last(Analytics(), "ad_revenue_sdk").Keys(),
              (Strings{"level", "ad_platform", "ad_format", "currency", "value"}));
}

TEST_F(AdRevenueTest, TheMediationServicesReportsReachTheHandlersOnceItIsUp) {
    StartNetworkAds(3);
    const auto& callbacks = AdMediation::RegisteredCallbacks();
    // Stops here if one of these handlers is not set, before any callback is called.
    ASSERT_TRUE(callbacks.impressionData && callbacks.bannerLoaded && callbacks.interstitialLoadFailed &&
                callbacks.rewardedRewarded && callbacks.rewardedShowFailed && callbacks.interstitialOpened);
    EXPECT_TRUE(AdMediation::IsAdQualityInitialized());
    callbacks.impressionData({"network_a", "banner", "gameplay", 0.02});
    EXPECT_EQ(Last(Analytics(), "ad_impression_mediation").Param("ad_source"), "network_a");
    // Set to the opposite first, so the true seen below can only come from the callback.
    manager->bannerLoaded = false;
    callbacks.bannerLoaded();
    EXPECT_TRUE(manager->bannerLoaded);
    callbacks.interstitialLoadFailed("no fill");
    EXPECT_EQ(manager->retryAttempt, 1);
    manager->mHaveRewarded = false;
    callbacks.rewardedRewarded();
    EXPECT_TRUE(manager->mHaveRewarded);
    // A report after the manager is gone is dropped.
    SceneObject::Destroy(manager->sceneObject());
    // A frame is run so that the destruction is complete before the late report arrives.
    Frames(1);
    const size_t reports = AdsReports().size();
    callbacks.bannerLoadFailed("late");
    EXPECT_EQ(AdsReports().size(), reports);
}

}  // namespace
