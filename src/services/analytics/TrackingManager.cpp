/*
 * Turns game happenings into named events and spreads them over two lists of sinks: Analytics
 * takes the detailed events, LimitedAnalytics the names given to TrackLimitedEvent. Start loads
 * the app token and then calls InitTracking, which fills both lists. Many Track methods build a
 * parameter list and end in TrackEvent, but the level start and end reports call AnalyticsService
 * directly. The shared fields currentScreen and adsType decide which screen name the focus events
 * carry.
 */
#include "services/analytics/TrackingManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "services/ads/OmbrixSettings.h"
#include "services/analytics/AnalyticsEventSink.h"
#include "services/analytics/AttributionAnalytics.h"

namespace Ombrix::Analytics {

using Engine::AnalyticsService;

namespace {

// Drops only the space character: "Lv Start 3" becomes "LvStart3", while tabs stay. std::remove
// shifts the kept characters forward and erase cuts off the leftover tail.
std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Takes params by value so the caller's list is untouched. The extras follow the fixed parameters,
// and a key present in both lists appears twice.
AnalyticParams With(AnalyticParams params, const AnalyticParams& extra) {
    params.insert(params.end(), extra.begin(), extra.end());
    return params;
}

std::string LocationName(AnalyticID::LocationTracking location) {
    return AnalyticID::Name(location);
}

// Zero sends ReturnScreen back to its default case. The manager is a raw pointer, so it must still
// exist when the wait ends.
Engine::Routine ResetAdsTypeAfter(TrackingManager* manager, float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    manager->adsType = 0;
}

}  // namespace

void TrackingManager::Start() {
    // Has to come before InitTracking, which passes the token on. When no settings load, the token
    // keeps the value it had.
    if (auto settings = OmbrixSettings::Load()) attributionAppToken = settings->attributionAppToken;
    InitTracking();
}

void TrackingManager::InitTracking() {
    // Emptying the list first lets a repeated call replace the sink; a second one beside it would
    // report each event twice.
    Analytics.clear();
    auto sink = std::make_unique<AnalyticsEventSink>();
    sink->Init({});
    Analytics.push_back(std::move(sink));

    // An empty token is only logged; the attribution sink is still created and initialised with
    // it.
    if (attributionAppToken.empty())
        Engine::Log::Error(
            "TrackingManager: no attribution app token; a build without it must not be published");
    // The attribution sink starts the service with its options; one start serves.
    LimitedAnalytics.clear();
    auto attribution = std::make_unique<AttributionAnalytics>();
    attribution->Init({attributionAppToken});
    LimitedAnalytics.push_back(std::move(attribution));
    // Says that the lists are filled, not that the sinks are ready: AnalyticsEventSink may still
    // be waiting for its bootstrap callback.
    IsInited = true;
}

void TrackingManager::OnApplicationFocus(bool focused) {
    // The overload with parameters lets AnalyticsEventSink hold an early focus change instead of
    // dropping it.
    TrackEvent(focused ? "app_back" : "app_ignore", {{"screen", ReturnScreen()}});
}

void TrackingManager::OnApplicationPause(bool paused) {
    // Both sink types created here inherit the empty default, so the call has an effect only for a
    // sink that overrides it.
    for (auto& sink : Analytics) sink->ApplicationOnPause(paused);
    for (auto& sink : LimitedAnalytics) sink->ApplicationOnPause(paused);
}

std::string TrackingManager::ReturnScreen() const {
    // An ad type hides the screen name: with adsType 2 the result is "inter" whatever
    // currentScreen holds. Values outside 1 to 3, including 0, fall through to currentScreen.
    switch (adsType) {
        case 1:
            return "appopen";
        case 2:
            return "inter";
        case 3:
            return "reward";
        default:
            return currentScreen;
    }
}

void TrackingManager::TrackEvent(const std::string& eventName, const AnalyticParams& parameters) {
    // The name goes out as given; only the overloads without parameters strip spaces.
    for (auto& sink : Analytics) sink->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName) {
    std::string name = WithoutSpaces(eventName);
    for (auto& sink : Analytics) sink->TrackEvent(name);
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName) {
    std::string name = WithoutSpaces(eventName);
    for (auto& sink : LimitedAnalytics) sink->TrackEvent(name);
}

void TrackingManager::TrackAttributionEvent(const std::string& eventName) {
    TrackLimitedEvent(eventName);
}

void TrackingManager::TrackButtonGameScreen(ScreenID screenName, ButtonID buttonName) {
    // Stored before sending because later focus events reuse it. Open and close reports pass
    // through here too, so it holds the last screen reported.
    currentScreen = AnalyticID::Name(screenName);
    TrackEvent("game_screen", {{"screen", currentScreen}, {"button", AnalyticID::Name(buttonName)}});
}

void TrackingManager::TrackAds(AdsType type, MonetizationState state, LocationTracking location,
                               const AnalyticParams& addingTracking) {
    TrackEvent("ads", With({{"type", AnalyticID::Name(type)},
                            {"state", AnalyticID::Name(state)},
                            {"location", LocationName(location)}},
                           addingTracking));
}

void TrackingManager::TrackGameEconomy(const std::string& currency, int value, GameEconomyState state,
                                       LocationTracking location, const AnalyticParams& addingTracking) {
    // Numbers are sent as text, so a value of 50 reaches the sinks as the string "50".
    TrackEvent("game_economy", With({{"currency", currency},
                                     {"value", std::to_string(value)},
                                     {"state", AnalyticID::Name(state)},
                                     {"location", LocationName(location)}},
                                    addingTracking));
}

void TrackingManager::TrackGameItem(const std::string& nameItem, int value, GameItemState state,
                                    LocationTracking location, const AnalyticParams& addingTracking) {
    TrackEvent("game_item", With({{"item", nameItem},
                                  {"value", std::to_string(value)},
                                  {"state", AnalyticID::Name(state)},
                                  {"location", LocationName(location)}},
                                 addingTracking));
}

void TrackingManager::TrackGameSkin(const std::string& type, int id, GameItemState state,
                                    LocationTracking location, const AnalyticParams& addingTracking) {
    TrackEvent("game_skin", With({{"type", type},
                                  {"id", std::to_string(id)},
                                  {"state", AnalyticID::Name(state)},
                                  {"location", LocationName(location)}},
                                 addingTracking));
}

void TrackingManager::TrackGameSkill(const std::string& type, GameItemState state, LocationTracking location,
                                     const AnalyticParams& addingTracking) {
    TrackEvent(
        "game_skill",
        With({{"type", type}, {"state", AnalyticID::Name(state)}, {"location", LocationName(location)}},
             addingTracking));
}

void TrackingManager::TrackUserBehavior(UseBehaviourState state, LocationTracking location,
                                        const AnalyticParams& addingTracking) {
    TrackEvent(
        "user_behaviour",
        With({{"state", AnalyticID::Name(state)}, {"location", LocationName(location)}}, addingTracking));
}

void TrackingManager::TrackGamePlay(GamePlayEvent gamePlayEvent, int level, GameModeName gameModeName,
                                    const AnalyticParams& addingTracking) {
    std::string name = AnalyticID::Name(gamePlayEvent);
    // The mode becomes part of the event name, joined by an underscore, while the level travels as
    // a parameter. LevelReport instead puts the level into the name.
    if (gameModeName != GameModeName::none)
        name = Engine::FormatText("{0}_{1}", name, AnalyticID::Name(gameModeName));
    TrackEvent(name, With({{AnalyticID::Name(AnalyticID::GamePlayParam::level), std::to_string(level)}},
                          addingTracking));
}

// Sends three reports in a fixed order: the limited name without the level, the standard report,
// then the full name with the level. For level 5 without a mode, TrackLevelFirstPlay yields
// "lv_start", the level start event and "Lv_Start_5". A mode goes between name and level, and
// spaces in it are stripped on the way to the sinks.
void TrackingManager::LevelReport(const char* limitedName, const char* fullName, int value, GameModeName mode,
                                  const std::function<void()>& standardReport) {
    bool withMode = mode != GameModeName::none;
    TrackLimitedEvent(withMode ? Engine::FormatText("{0}_{1}", limitedName, AnalyticID::Name(mode))
                               : limitedName);
    standardReport();
    TrackEvent(withMode ? Engine::FormatText("{0}_{1}_{2}", fullName, AnalyticID::Name(mode), value)
                        : Engine::FormatText("{0}_{1}", fullName, value));
}

void TrackingManager::TrackLevelFirstPlay(int value, GameModeName mode) {
    // Capturing by reference works because LevelReport runs the lambda before it returns and does
    // not keep it.
    LevelReport("lv_start", "Lv_Start", value, mode, [&] { TrackLevelStartCostCenter(value, mode); });
}

void TrackingManager::TrackLevelFirstVictory(int value, GameModeName mode) {
    LevelReport("lv_com", "Lv_Com", value, mode, [&] { TrackLevelEndCostCenter(value, mode, true); });
}

void TrackingManager::TrackLevelFirstLose(int value, GameModeName mode) {
    LevelReport("lv_lose", "Lv_Lose", value, mode, [&] { TrackLevelEndCostCenter(value, mode, false); });
}

void TrackingManager::TrackLevelFirstSkip(int value, GameModeName mode) {
    // A skip ends the level as a success, like a victory; only the event names tell the two apart.
    LevelReport("lv_skip", "Lv_Skip", value, mode, [&] { TrackLevelEndCostCenter(value, mode, true); });
}

void TrackingManager::TrackLevelFirstReplay(int value, GameModeName mode) {
    // A replay ends the level as not successful, like a loss.
    LevelReport("lv_replay", "Lv_Replay", value, mode, [&] { TrackLevelEndCostCenter(value, mode, false); });
}

void TrackingManager::TrackLevelStartCostCenter(int currentLevel, GameModeName mode) {
    AnalyticParams params{{AnalyticsService::ParameterLevel, std::to_string(currentLevel)}};
    // Without a mode the parameter is left out altogether, not sent as "none".
    if (mode != GameModeName::none) params.emplace_back("level_mode", AnalyticID::Name(mode));
    // Goes straight to the service, so neither the sink lists nor the readiness check in
    // AnalyticsEventSink applies.
    AnalyticsService::LogEvent(AnalyticsService::EventLevelStart, params);
}

void TrackingManager::TrackLevelEndCostCenter(int currentLevel, GameModeName mode, bool isSuccess) {
    AnalyticParams params{{AnalyticsService::ParameterLevel, std::to_string(currentLevel)}};
    if (mode != GameModeName::none) params.emplace_back("level_mode", AnalyticID::Name(mode));
    // Sent as the text "True" or "False", after the optional mode.
    params.emplace_back(AnalyticsService::ParameterSuccess, std::string(isSuccess ? "True" : "False"));
    AnalyticsService::LogEvent(AnalyticsService::EventLevelEnd, params);
}

void TrackingManager::TrackMergeFinalFruit() {
    TrackEvent("merge_final_fruit");
}

void TrackingManager::ShowAdsEvent(int32_t adsTypeInt) {
    // Set before the wait starts, so focus events during the hold carry the ad's name.
    adsType = adsTypeInt;
    HoldAdsType();
}

void TrackingManager::CloseAdsEvent() {
    // Leaves adsType as it is and restarts the wait, so a focus event just after closing can still
    // name the ad.
    HoldAdsType();
}

void TrackingManager::HoldAdsType() {
    // The latest start or close counts: an earlier wait must not clear the type early.
    adsTypeRoutine_.Stop();
    // With no active object no wait starts, and since the earlier one was stopped, adsType stays
    // until a later call changes it or starts a new wait.
    if (sceneObject() && sceneObject()->activeInHierarchy())
        adsTypeRoutine_ = StartRoutine(ResetAdsTypeAfter(this, kAdsTypeHoldSeconds));
}

}  // namespace Ombrix::Analytics
