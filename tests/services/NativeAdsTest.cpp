/*
 * Plays a native ad's life through both ends: the loader that requests ads and the panel that
 * shows them, against a service that holds requests until a test fills or fails the oldest one. An
 * answer reaches the loader, and from there the panel, only once frames have run, so a Frames call
 * stands between an answer and its checks. StartNetworkAds creates the loader and already causes a
 * first request, so tests that want their own ids reset the service first. The order of events is
 * read from the tail of the ad reports.
 */
#include <thread>

#include "NetworkAdsFixture.h"
#include "engine/platform/AdRequestQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ads/NativeAdsItem.h"

using namespace Ombrix::Engine;
using ServicesTest::NetworkAdsFixture;
using Location = Ombrix::Analytics::AnalyticID::LocationTracking;
using Strings = std::vector<std::string>;

namespace {

class NativeAdsTest : public NetworkAdsFixture {
protected:
    // The location given here is the one carried by the panel's show report and by the request
    // that follows it.
    NativeAdsItem* Panel(Location where) {
        auto* canvas = UI::RectTransform::Create("Canvas");
        canvas->sceneObject()->AddComponent<UI::Canvas>();
        return NativeAdsItem::Build(canvas, {0.5f, 0.5f}, {}, {860.0f, 200.0f}, where);
    }
    // The reports keep their order, so the tests can compare the end of the list as a sequence.
    std::vector<std::string> NativeReports() const {
        Strings out;
        for (const auto& r : AdsReports())
            if (r.rfind("native/", 0) == 0) out.push_back(r);
        return out;
    }
};

TEST_F(NativeAdsTest, AFailureTriesTheNextIdASecondLaterAndAfterTheLastIdTheFirst) {
    StartNetworkAds();
    loader->ids = {"unit-a", "unit-b", "unit-c"};
    // The request made at start went to the settings' first id; fail it and start over on this list.
    NativeAds::Reset();
    // Holding is switched on again after the reset, so that the requests below stay pending until
    // the loop answers them.
    NativeAds::HoldRequests(true);
    loader->currentNativeIndexID = 0;
    loader->RequestNativeAd(Location::victory_popup);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(NativeAds::FailOldest("no fill"));
        // This frame hands the failure to the loader. 0.9 s later the retry is not yet due; the
        // further 0.2 s carry the clock past one second, so round i ends with i + 2 requests.
        Frames(1);
        RunSeconds(0.9f);
        EXPECT_EQ(NativeAds::RequestedUnits().size(), size_t(i + 1)) << "retried before a second";
        RunSeconds(0.2f);
    }
    // The index went 0, 1, 2 and back to 0, so the fourth request, still pending here, is for the
    // first id.
    EXPECT_EQ(NativeAds::RequestedUnits(), (Strings{"unit-a", "unit-b", "unit-c", "unit-a"}));
    ASSERT_TRUE(NativeAds::FillOldest());
    Frames(1);
    EXPECT_TRUE(loader->nativeLoaded);
    EXPECT_EQ(loader->currentNativeIndexID, 0);
    EXPECT_TRUE(Logged("Native ad loaded."));
    auto reports = NativeReports();
    // Four requests, three failures and one load make eight. The start's own reports come before
    // them, so only the tail is compared.
    ASSERT_GE(reports.size(), 8u);
    EXPECT_EQ(Strings(reports.end() - 8, reports.end()),
              (Strings{"native/request/victory_popup", "native/load_failed/victory_popup",
                       "native/request/victory_popup", "native/load_failed/victory_popup",
                       "native/request/victory_popup", "native/load_failed/victory_popup",
                       "native/request/victory_popup", "native/loaded/victory_popup"}));
}

TEST_F(NativeAdsTest, APanelWaitsForTheAdFillsItselfRegistersItsViewsAndAsksForTheNext) {
    StartNetworkAds(5);
    NativeAdsItem* item = Panel(Location::lose_popup);
    Frames(2);
    EXPECT_TRUE(item->sceneObject()->activeSelf());
    // The item itself must stay active while it waits; only the panel inside it is hidden.
    EXPECT_FALSE(item->adNativePanel->activeSelf());
    EXPECT_TRUE(Logged("Native ad item enable."));
    // The loader's first request (main menu) comes back from the service's own thread.
    std::thread([] { NativeAds::FillOldest("Orchard Stories"); }).join();
    Frames(2);
    ASSERT_TRUE(item->Filled());
    EXPECT_TRUE(item->adNativePanel->activeSelf());
    EXPECT_EQ(item->adHeadline->text, "Orchard Stories");
    EXPECT_EQ(item->adCallToAction->text, "Install");
    EXPECT_EQ(item->adAdvertiser->text, "Test advertiser");
    ASSERT_NE(loader->adNative, nullptr);
    EXPECT_EQ(loader->adNative->registeredViews,
              (Strings{"icon", "headline", "call_to_action", "advertiser", "ad_choices", "image"}));
    // Showing the ad uses it up: the flag falls and the next request goes out at once, while
    // adNative still holds the ad on screen.
    EXPECT_FALSE(loader->nativeLoaded);
    auto reports = NativeReports();
    ASSERT_GE(reports.size(), 3u);
    // The load is reported under the place that requested it, the showing and the next request
    // under the panel's own place.
    EXPECT_EQ(
        Strings(reports.end() - 3, reports.end()),
        (Strings{"native/loaded/main_menu", "native/show_success/lose_popup", "native/request/lose_popup"}));
    EXPECT_EQ(NativeAds::PendingUnits().size(), 1u);
    // Paid, from the service's thread: reported on the main thread.
    auto ad = loader->adNative;
    std::thread([ad] { ad->paid(40000, "USD"); }).join();
    EXPECT_TRUE(NamesOf("ad_revenue_sdk").empty());
    Frames(1);
    EXPECT_EQ(NamesOf("ad_revenue_sdk").size(), 1u);
}

TEST_F(NativeAdsTest, BelowTheLevelForNativeAdsThePanelStaysHiddenAndTheNextShowingAsksAgain) {
    StartNetworkAds(info.LevelStartShowNative - 1);
    NativeAdsItem* item = Panel(Location::main_menu);
    NativeAds::FillOldest();
    Frames(2);
    EXPECT_FALSE(item->Filled());
    EXPECT_FALSE(item->adNativePanel->activeSelf());
    // The ad stays loaded although no panel may show it. The test fills no second request, so this
    // is the ad that appears below.
    EXPECT_TRUE(loader->nativeLoaded);
    // Unlocked later: the screen's next opening shows the ad.
    data->SetLevelUnlocked(info.LevelStartShowNative);
    item->sceneObject()->SetActive(false);
    item->sceneObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(item->Filled());
    EXPECT_TRUE(item->adNativePanel->activeSelf());
}

TEST_F(NativeAdsTest, OnTheDevelopmentHostThePanelIsAMarkedPlaceholderAndNoServiceIsAsked) {
    API::developmentHost = true;
    StartNetworkAds(5);
    NativeAdsItem* item = Panel(Location::main_menu);
    Frames(2);
    ASSERT_TRUE(item->Filled());
    EXPECT_EQ(item->adHeadline->text, NativeAdsItem::kPlaceholderHeadline);
    SceneObject* badge = item->adNativePanel->transform()->Find("AdBadge")->sceneObject();
    EXPECT_EQ(badge->transform()->Find("Text")->sceneObject()->GetComponent<UI::Text>()->text, "Ad");
    EXPECT_TRUE(NativeAds::RequestedUnits().empty());
    EXPECT_TRUE(NativeReports().empty());
    // Its pictures take no touches.
    for (auto* graphic : item->sceneObject()->GetComponentsInChildren<UI::Graphic>(true))
        EXPECT_FALSE(graphic->raycastTarget) << graphic->sceneObject()->name;
}

}  // namespace

namespace {
// A session without fill retries every second for as long as it lasts: only the latest requests are kept.
TEST_F(NativeAdsTest, RetriesAllSessionLongKeepOnlyTheLatestRequests) {
    // Unlike in the first test, holding is not switched on again after the reset, and the test
    // answers nothing itself.
    StartNetworkAds();
    loader->ids = {"unit-a", "unit-b"};
    NativeAds::Reset();
    loader->currentNativeIndexID = 0;
    loader->RequestNativeAd(Location::main_menu);
    constexpr size_t kept = AdRequestQueue<NativeAds::Loaded, NativeAds::Failed>::kKeptRequests;
    // At about one retry a second this makes roughly twice as many requests as are kept, so a list
    // of exactly that size proves that old ones were dropped.
    RunSeconds(float(kept) * 2.0f);
    Strings units = NativeAds::RequestedUnits();
    ASSERT_EQ(units.size(), kept);
    // The latest ones, still taking the ids in turn.
    for (size_t i = 1; i < units.size(); ++i) EXPECT_NE(units[i], units[i - 1]) << i;
}
}  // namespace
