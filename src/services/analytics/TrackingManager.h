#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "frame/SingletonComponent.h"
#include "services/analytics/AnalyticID.h"
#include "services/analytics/IAnalytic.h"

namespace Ombrix::Analytics {

// The one way reports leave the game: each goes to the full sink list (analytics), the limited list
// (attribution), or both. The sinks are made when the component starts; reports before that are lost.
class TrackingManager : public SingletonComponent<TrackingManager> {
public:
    using AdsType = AnalyticID::AdsType;
    using MonetizationState = AnalyticID::MonetizationState;
    using GamePlayEvent = AnalyticID::GamePlayEvent;
    using GameModeName = AnalyticID::GameModeName;
    using GameEconomyState = AnalyticID::GameEconomyState;
    using GameItemState = AnalyticID::GameItemState;
    using UseBehaviourState = AnalyticID::UseBehaviourState;
    using LocationTracking = AnalyticID::LocationTracking;
    using ScreenID = AnalyticID::ScreenID;
    using ButtonID = AnalyticID::ButtonID;

    // How long the ad type of a full-screen ad is remembered after it starts or closes, real seconds.
    static constexpr float kAdsTypeHoldSeconds = 2.0f;

    std::string currentScreen = "spl";
    std::vector<std::unique_ptr<IAnalytic>> Analytics;
    std::vector<std::unique_ptr<IAnalytic>> LimitedAnalytics;
    // 0 none, 1 app-open, 2 interstitial, 3 rewarded.
    int32_t adsType = 0;
    bool IsInited = false;
    std::string attributionAppToken;

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // Makes the sinks afresh.
    void InitTracking();

    void TrackEvent(const std::string& eventName, const AnalyticParams& parameters);
    // Spaces are taken out of the name.
    void TrackEvent(const std::string& eventName);
    void TrackLimitedEvent(const std::string& eventName);
    void TrackAttributionEvent(const std::string& eventName);

    void TrackButtonGameScreen(ScreenID screenName, ButtonID buttonName);
    void TrackAds(AdsType monetizationType, MonetizationState monetizationState, LocationTracking location,
                  const AnalyticParams& addingTracking = {});
    void TrackGameEconomy(const std::string& currency, int value, GameEconomyState state,
                          LocationTracking location, const AnalyticParams& addingTracking = {});
    void TrackGameItem(const std::string& nameItem, int value, GameItemState state, LocationTracking location,
                       const AnalyticParams& addingTracking = {});
    void TrackGameSkin(const std::string& type, int id, GameItemState state, LocationTracking location,
                       const AnalyticParams& addingTracking = {});
    void TrackGameSkill(const std::string& type, GameItemState state, LocationTracking location,
                        const AnalyticParams& addingTracking = {});
    void TrackUserBehavior(UseBehaviourState state, LocationTracking location,
                           const AnalyticParams& addingTracking = {});
    void TrackGamePlay(GamePlayEvent gamePlayEvent, int level, GameModeName gameModeName,
                       const AnalyticParams& addingTracking = {});

    void TrackLevelFirstPlay(int value, GameModeName gameModeName);
    void TrackLevelFirstVictory(int value, GameModeName gameModeName);
    void TrackLevelFirstLose(int value, GameModeName gameModeName);
    void TrackLevelFirstSkip(int value, GameModeName gameModeName);
    void TrackLevelFirstReplay(int value, GameModeName gameModeName);
    // Straight to the analytics service, under its own level event names.
    void TrackLevelStartCostCenter(int currentLevel, GameModeName gameModeName);
    void TrackLevelEndCostCenter(int currentLevel, GameModeName gameModeName, bool isSuccess);
    void TrackMergeFinalFruit();

    // A full-screen ad of type n starts (1 app-open, 2 interstitial, 3 rewarded) / closes or fails.
    void ShowAdsEvent(int32_t adsTypeInt);
    void CloseAdsEvent();

    // The report's screen for a return to the app: the ad in front, else the last screen.
    std::string ReturnScreen() const;

private:
    // Limited event, then the standard level event, then the full event.
    void LevelReport(const char* limitedName, const char* fullName, int value, GameModeName mode,
                     const std::function<void()>& standardReport);
    void HoldAdsType();

    Engine::RoutineHandle adsTypeRoutine_;
};

}  // namespace Ombrix::Analytics
