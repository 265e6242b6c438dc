/*
 * Checks that a report made on the TrackingManager ends up in the right event log with the right
 * name, parameters and order. Most reports pass through the sinks the manager makes at its start,
 * full events to the analytics log and limited ones to the attribution log, while the standard
 * level events go to the analytics service directly. The tests then read the logs back through
 * ServicesFixture. The logs grow from call to call, so the table tests delete them before each
 * case. Later tests drive the same path from focus changes, screens, buttons and toggles, and the
 * last one uses a sink without the manager.
 */
#include "ServicesFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/analytics/AnalyticsEventSink.h"
#include "services/analytics/ScreenAnalytics.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Analytics;
using ServicesTest::LoggedEvent;

namespace {

using Strings = std::vector<std::string>;
using ID = AnalyticID;

class TrackingManagerTest : public ServicesTest::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        tracking = SceneObject::Create("Tracking")->AddComponent<TrackingManager>();
        // The manager makes its sinks and starts attribution as it starts, so a frame has to pass
        // before a test reports anything.
        Frames(1);
    }
    TrackingManager* tracking = nullptr;
};

TEST_F(TrackingManagerTest, StartMakesOneSinkOfEachKindAndStartsAttributionWithTheSettingsToken) {
    ASSERT_EQ(tracking->Analytics.size(), 1u);
    ASSERT_EQ(tracking->LimitedAnalytics.size(), 1u);
    EXPECT_TRUE(tracking->IsInited);
    EXPECT_TRUE(tracking->Analytics[0]->InitSuccess());
    EXPECT_TRUE(AttributionService::IsStarted());
    const auto& config = AttributionService::CurrentConfig();
    // Checked first, because two empty tokens would also pass the comparison below.
    EXPECT_FALSE(config.appToken.empty());
    EXPECT_EQ(config.appToken, tracking->attributionAppToken);
    EXPECT_EQ(config.environment, AttributionService::Environment::Production);
    EXPECT_EQ(config.logLevel, AttributionService::LogLevel::Suppress);
    EXPECT_FALSE(config.sendInBackground);
    EXPECT_FALSE(config.eventBuffering);
    EXPECT_TRUE(config.launchDeferredDeepLink);
}

TEST_F(TrackingManagerTest, AMissingAttributionTokenIsLoggedAndTrackingGoesOn) {
    // SetUp has already started attribution with a token, so the service is reset and the start is
    // run again by hand without one.
    AttributionService::Reset();
    tracking->attributionAppToken.clear();
    tracking->InitTracking();
    EXPECT_TRUE(Logged("must not be published"));
    EXPECT_TRUE(tracking->IsInited);
    tracking->TrackEvent("still_sent");
    // One line, not two: starting a second time must not leave a second sink that doubles each
    // event.
    EXPECT_EQ(Names(Analytics()), Strings{"still_sent"});
}

// One row of the table: the call to make, and the name and parameters the log must then hold. The
// expected values are text, because Param turns numbers into text.
struct ReportCase {
    const char* label;
    std::function<void(TrackingManager&)> report;
    const char* name;
    std::vector<std::pair<std::string, std::string>> params;
};

TEST_F(TrackingManagerTest, EveryReportSendsItsNameAndParametersInOrder) {
    const AnalyticParams extra{{"item", std::string("Knife")}, {"count", int64_t(2)}};
    std::vector<ReportCase> cases = {
        {"ads",
         [&](TrackingManager& t) {
             // The caller's extra parameters come after the three fixed ones, in their own order.
             t.TrackAds(ID::AdsType::rewarded, ID::MonetizationState::show_request,
                        ID::LocationTracking::booster_popup, extra);
         },
         "ads",
         {{"type", "rewarded"},
          {"state", "show_request"},
          {"location", "booster_popup"},
          {"item", "Knife"},
          {"count", "2"}}},
        {"economy",
         [](TrackingManager& t) {
             // The sign is sent as given: -100 arrives as "-100".
             t.TrackGameEconomy("Coin", -100, ID::GameEconomyState::spend,
                                ID::LocationTracking::booster_popup, {{"item", std::string("Fork")}});
         },
         "game_economy",
         {{"currency", "Coin"},
          {"value", "-100"},
          {"state", "spend"},
          {"location", "booster_popup"},
          {"item", "Fork"}}},
        {"item",
         [](TrackingManager& t) {
             // The state does not change the value: an item spent with 1 is logged as "1", not
             // "-1".
             t.TrackGameItem("Shuffle", 1, ID::GameItemState::spend, ID::LocationTracking::gameplay);
         },
         "game_item",
         {{"item", "Shuffle"}, {"value", "1"}, {"state", "spend"}, {"location", "gameplay"}}},
        {"skin",
         [](TrackingManager& t) {
             t.TrackGameSkin("skin", 4, ID::GameItemState::unlock, ID::LocationTracking::buy_skin_shop);
         },
         "game_skin",
         {{"type", "skin"}, {"id", "4"}, {"state", "unlock"}, {"location", "buy_skin_shop"}}},
        {"skill",
         [](TrackingManager& t) {
             t.TrackGameSkill("magnet", ID::GameItemState::trying, ID::LocationTracking::skill_popup);
         },
         "game_skill",
         {{"type", "magnet"}, {"state", "trying"}, {"location", "skill_popup"}}},
        {"behaviour",
         [](TrackingManager& t) {
             t.TrackUserBehavior(ID::UseBehaviourState::app_quit, ID::LocationTracking::main_menu);
         },
         "user_behaviour",
         {{"state", "app_quit"}, {"location", "main_menu"}}},
        {"screen",
         [](TrackingManager& t) {
             // This call also stores the screen as currentScreen, which is checked after the loop.
             t.TrackButtonGameScreen(ID::ScreenID::skin_shop, ID::ButtonID::buy_by_coin);
         },
         "game_screen",
         {{"screen", "skin_shop"}, {"button", "buy_by_coin"}}},
        {"gameplay in level mode",
         [](TrackingManager& t) {
             // The mode becomes a suffix of the event name, game_end plus _Level, and is not sent
             // as a parameter. The level comes before the caller's own parameters.
             t.TrackGamePlay(ID::GamePlayEvent::game_end, 12, ID::GameModeName::Level,
                             {{"location", std::string("gameplay")}, {"state", std::string("lose")}});
         },
         "game_end_Level",
         {{"level", "12"}, {"location", "gameplay"}, {"state", "lose"}}},
        {"gameplay without a mode",
         [](TrackingManager& t) {
             // Without a mode the name gets no suffix, not even the underscore.
             t.TrackGamePlay(ID::GamePlayEvent::game_playing, 3, ID::GameModeName::none);
         },
         "game_playing",
         {{"level", "3"}}},
        {"with parameters, spaces kept",
         [](TrackingManager& t) {
             // An event with parameters keeps the spaces in its name; the next case, without
             // parameters, loses them.
             t.TrackEvent("Moregame Click", {{"value", 1.5}});
         },
         "Moregame Click",
         {{"value", "1.5"}}},
        {"without parameters, spaces taken out",
         [](TrackingManager& t) { t.TrackEvent("merge final fruit"); },
         "mergefinalfruit",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // With the old log gone, the single event expected below can only come from this case.
        std::filesystem::remove(folder / AnalyticsService::kFileName);
        c.report(*tracking);
        auto events = Analytics();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, c.name);
        std::vector<std::pair<std::string, std::string>> got;
        // The pairs are rebuilt in log order and compared as lists, so a swapped, missing or added
        // parameter fails the case.
        for (const auto& key : events[0].Keys()) got.emplace_back(key, events[0].Param(key));
        EXPECT_EQ(got, c.params);
    }
    // No case after the screen report names a screen, so its value must have lasted through the
    // rest of the table.
    EXPECT_EQ(tracking->currentScreen, "skin_shop");
    // The attribution log is never deleted in the loop, so this one check covers all the cases.
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(TrackingManagerTest, LimitedEventsGoOnlyToAttributionWithoutSpaces) {
    // Limited names lose their spaces as well: "Inter Ready" is logged as "InterReady".
    tracking->TrackLimitedEvent("Inter Ready");
    tracking->TrackAttributionEvent("k3ad1m");
    EXPECT_EQ(Names(Attribution()), (Strings{"InterReady", "k3ad1m"}));
    EXPECT_TRUE(Analytics().empty());
}

// One level report and the three event names it must produce: limited in the attribution log,
// standard and full in the analytics log.
struct LevelCase {
    const char* label;
    std::function<void(TrackingManager&, int, AnalyticID::GameModeName)> report;
    // Used twice: it is passed to the report, and it decides whether a level_mode parameter is
    // expected.
    AnalyticID::GameModeName mode;
    const char* limited;
    const char* full;
    const char* standard;
    const char* success;  // null for the level-start report
};

TEST_F(TrackingManagerTest, LevelReportsSendTheLimitedTheStandardAndTheFullEventInThatOrder) {
    using M = AnalyticID::GameModeName;
    // Only the full name ends in the level, after the mode if there is one: Lv_Com_7 or
    // Lv_Com_Level_7. The limited name takes the mode but never the level. A skip counts as a
    // success, a replay does not.
    std::vector<LevelCase> cases = {
        {"first win, endless", [](TrackingManager& t, int v, M m) { t.TrackLevelFirstVictory(v, m); },
         M::none, "lv_com", "Lv_Com_7", "level_end", "True"},
        {"first win, level mode", [](TrackingManager& t, int v, M m) { t.TrackLevelFirstVictory(v, m); },
         M::Level, "lv_com_Level", "Lv_Com_Level_7", "level_end", "True"},
        {"first play", [](TrackingManager& t, int v, M m) { t.TrackLevelFirstPlay(v, m); }, M::Level,
         "lv_start_Level", "Lv_Start_Level_7", "level_start", nullptr},
        {"first loss", [](TrackingManager& t, int v, M m) { t.TrackLevelFirstLose(v, m); }, M::none,
         "lv_lose", "Lv_Lose_7", "level_end", "False"},
        {"first skip", [](TrackingManager& t, int v, M m) { t.TrackLevelFirstSkip(v, m); }, M::none,
         "lv_skip", "Lv_Skip_7", "level_end", "True"},
        {"first replay", [](TrackingManager& t, int v, M m) { t.TrackLevelFirstReplay(v, m); }, M::Level,
         "lv_replay_Level", "Lv_Replay_Level_7", "level_end", "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both logs are emptied, since every case writes to both.
        std::filesystem::remove(folder / AnalyticsService::kFileName);
        std::filesystem::remove(folder / AttributionService::kFileName);
        c.report(*tracking, 7, c.mode);
        EXPECT_EQ(Names(Attribution()), Strings{c.limited});
        auto events = Analytics();
        // Within the analytics log the standard event comes first and the full one second.
        ASSERT_EQ(Names(events), (Strings{c.standard, c.full}));
        const LoggedEvent& standard = events[0];
        EXPECT_EQ(standard.Param("level"), "7");
        // Without a mode the parameter is left out altogether; it is not sent as "none".
        EXPECT_EQ(standard.Param("level_mode"), c.mode == M::Level ? "Level" : "<missing>");
        EXPECT_EQ(standard.Param("success"), c.success ? c.success : "<missing>");
        // The full event says everything in its name and carries no parameters.
        EXPECT_TRUE(events[1].params.empty());
    }
}

TEST_F(TrackingManagerTest, AReturnToTheAppNamesTheAdInFrontForTwoSecondsThenTheLastScreen) {
    // Sets the screen that a focus change falls back on once no ad is in front any more.
    tracking->TrackButtonGameScreen(AnalyticID::ScreenID::lose, AnalyticID::ButtonID::open);
    tracking->ShowAdsEvent(2);
    // Half a second before the ad's two seconds would run out.
    Engine::RunFor(Time::unscaledTime + 1.5f);
    tracking->CloseAdsEvent();  // the close starts the two seconds again
    // Now 2.5 s after the showing but only 1 s after the close. Had the close not started the time
    // again, the return below would name the last screen instead of "inter".
    Engine::RunFor(Time::unscaledTime + 1.0f);
    Engine::SendApplicationFocus(true);
    // 2.2 s after the close the ad no longer counts, so losing the focus names "lose".
    Engine::RunFor(Time::unscaledTime + 1.2f);
    Engine::SendApplicationFocus(false);
    // These two come with no time between them: kind 3 is reported as "reward", and kind 1 then
    // replaces it at once as "appopen".
    tracking->ShowAdsEvent(3);
    Engine::SendApplicationFocus(true);
    tracking->ShowAdsEvent(1);
    Engine::SendApplicationFocus(false);

    auto events = Analytics();
    std::vector<std::pair<std::string, std::string>> got;
    // The screen report from the start of the test is in the same log, so only names that begin
    // with "app_" are kept. Gaining the focus logs app_back, losing it app_ignore.
    for (const auto& e : events)
        if (e.name.rfind("app_", 0) == 0) got.emplace_back(e.name, e.Param("screen"));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"app_back", "inter"},
                                                                     {"app_ignore", "lose"},
                                                                     {"app_back", "reward"},
                                                                     {"app_ignore", "appopen"}}));
    // Once the two seconds have passed the kind falls back to 0 by itself, with no close needed.
    Engine::RunFor(Time::unscaledTime + 2.1f);
    EXPECT_EQ(tracking->adsType, 0);
}

TEST_F(TrackingManagerTest, StandardLevelEventsGoStraightToTheServiceNotThroughTheSinks) {
    // With no sinks left, whatever still reaches the analytics log went to the service directly.
    // TrackEvent has nowhere to go, so only level_end is logged.
    tracking->Analytics.clear();
    tracking->TrackLevelEndCostCenter(3, AnalyticID::GameModeName::none, false);
    tracking->TrackEvent("through_sinks", {{"a", std::string("b")}});
    auto events = Analytics();
    ASSERT_EQ(Names(events), Strings{"level_end"});
    // With the mode none there is no level_mode key between these two.
    EXPECT_EQ(events[0].Keys(), (Strings{"level", "success"}));
    EXPECT_EQ(events[0].Param("success"), "False");
}

TEST_F(TrackingManagerTest, EventLinesCarryTheGameClockOrTheFixedWallClock) {
    // Runs on to frame 60, which is one second at sixty frames a second, whatever number SetUp has
    // already used.
    Frames(60 - int(Time::frameCount));
    tracking->TrackEvent("headless");
    // Parse returns an optional; the text here has to be a valid date, since the result is used
    // unchecked.
    WallClock::SetStart(*WallClock::Parse("2026-12-22 10:00:00"));
    Frames(90);
    tracking->TrackEvent("fixed");
    auto events = Analytics();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].time, "t+1.000");
    // The fixed clock adds the whole game time, not just the time since it was set: 60 + 90 frames
    // are 2.5 s.
    EXPECT_EQ(events[1].time, "2026-12-22 10:00:02.500");
}

TEST_F(TrackingManagerTest, ScreensReportOpenAndCloseAndButtonsReportEachClickAndToggleChange) {
    SceneObject* screen = SceneObject::Create("Lose Popup");
    auto* screenReport = screen->AddComponent<ScreenAnalytics>();
    // This type makes the component report the screen's own opening and closing; the two below
    // keep the default type and report a button instead.
    screenReport->trackingType = ScreenAnalytics::TrackingType::Screen;
    screenReport->screenID = AnalyticID::ScreenID::lose;
    SceneObject* buttonObject = SceneObject::Create("Retry", screen->transform());
    auto* button = buttonObject->AddComponent<UI::Button>();
    auto* buttonReport = buttonObject->AddComponent<ScreenAnalytics>();
    buttonReport->screenID = AnalyticID::ScreenID::lose;
    buttonReport->buttonID = AnalyticID::ButtonID::retry;
    SceneObject* toggleObject = SceneObject::Create("Music", screen->transform());
    auto* toggle = toggleObject->AddComponent<UI::Toggle>();
    auto* toggleReport = toggleObject->AddComponent<ScreenAnalytics>();
    toggleReport->screenID = AnalyticID::ScreenID::setting;
    toggleReport->buttonID = AnalyticID::ButtonID::music;
    // The components open their report and attach to the button and the toggle in this frame, so
    // their fields have to be set before it.
    Frames(1);
    button->onClick.Invoke();
    button->onClick.Invoke();
    // A change to off is reported like any other; the new value is not part of the event.
    toggle->onValueChanged.Invoke(false);
    // Hiding the screen also deactivates the button and the toggle, yet only the screen reports a
    // close.
    screen->SetActive(false);

    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& e : Analytics()) {
        // Stops at the first event of another kind, so the list below is the whole log.
        ASSERT_EQ(e.name, "game_screen");
        got.emplace_back(e.Param("screen"), e.Param("button"));
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"lose", "open"},
                                                                     {"lose", "retry"},
                                                                     {"lose", "retry"},
                                                                     {"setting", "music"},
                                                                     {"lose", "close"}}));
    // The toggle's report had set this to "setting"; the close of the screen sets it back to
    // "lose".
    EXPECT_EQ(tracking->currentScreen, "lose");
}

TEST_F(TrackingManagerTest,
       ABuiltButtonReportsItsPressBeforeTheScreensHandlersAndAHiddenScreenOnlyWhenShown) {
    SceneObject* screen = SceneObject::Create("Home");
    SceneObject* buttonObject = SceneObject::Create("Play", screen->transform());
    UI::Button* button = nullptr;
    {
        // As a screen's layout is built: everything wakes together once it is done.
        ActivationBatch batch;
        // While the batch is open the new components do not wake, so the calls below work on
        // components that have not started.
        button = buttonObject->AddComponent<UI::Button>();
        // The report has to take its place in the button's click list now. If it waited for its
        // component to wake, the handler added further down would run first.
        ScreenAnalytics::AddButton(*buttonObject, AnalyticID::ScreenID::home, AnalyticID::ButtonID::play);
        ScreenAnalytics::AddScreen(*screen, AnalyticID::ScreenID::home);
        // Hidden before the batch ends, so the screen is never seen as open while the layout is
        // being built.
        screen->SetActive(false);
    }
    // The screen's own handler, added before the report's component has woken or started.
    button->onClick.AddListener([this] { tracking->TrackEvent("handler", {{"from", std::string("home")}}); });
    Frames(1);
    // A frame has passed, yet a screen that was built hidden has reported neither an opening nor a
    // closing.
    EXPECT_TRUE(Analytics().empty());
    screen->SetActive(true);
    Frames(1);
    // One press gives two lines: the report's own and then the handler's.
    button->onClick.Invoke();
    screen->SetActive(false);
    std::vector<std::string> got;
    // The handler's event has neither a screen nor a button parameter, so it reads
    // "handler:<missing>,<missing>".
    for (const auto& e : Analytics())
        got.push_back(e.name + ":" + e.Param("screen") + "," + e.Param("button"));
    EXPECT_EQ(got, (Strings{"game_screen:home,open", "game_screen:home,play", "handler:<missing>,<missing>",
                            "game_screen:home,close"}));
}

// The sink on its own, before the remote services have been checked.
TEST_F(TrackingManagerTest, BeforeTheServicesAreReadyPlainEventsAreDroppedAndEventsWithParametersWait) {
    // The manager's start in SetUp comes before this test, so the services are put back to
    // unchecked here.
    RemoteServiceBootstrap::ResetToStart();
    // This sink belongs to no manager, so the log holds only what the test sends through it.
    AnalyticsEventSink sink;
    // Without parameters the event is lost and does not start the check of the services either, as
    // the next line shows.
    sink.TrackEvent("dropped");
    EXPECT_FALSE(RemoteServiceBootstrap::IsInitialized());
    // An event with parameters starts the check itself and is sent once the services are ready,
    // which here happens before the call returns.
    sink.TrackEvent("kept", {{"level", int64_t(4)}, {"score", 2.25}});
    EXPECT_TRUE(RemoteServiceBootstrap::IsInitialized());
    sink.TrackEvent("after");
    auto events = Analytics();
    ASSERT_EQ(Names(events), (Strings{"kept", "after"}));
    // Numbers stay numbers in the log: 4 and 2.25, not the texts "4" and "2.25".
    EXPECT_EQ(events[0].params[0].second, nlohmann::json(4));
    EXPECT_EQ(events[0].params[1].second, nlohmann::json(2.25));
    EXPECT_TRUE(Logged("[AnalyticsEventSink] kept - Parameters: level--4"));
}

}  // namespace
