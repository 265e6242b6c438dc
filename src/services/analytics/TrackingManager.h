#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/SingletonComponent.h"
#include "services/analytics/AnalyticID.h"
#include "services/analytics/IAnalytic.h"

namespace Ombrix::Analytics {

// The one way reports leave the game: each goes to the full sink list, the limited list, or both.
class TrackingManager : public SingletonComponent<TrackingManager> {
public:
    using GamePlayEvent = AnalyticID::GamePlayEvent;
    using GameModeName = AnalyticID::GameModeName;

    std::string currentScreen = "spl";
    std::vector<std::unique_ptr<IAnalytic>> Analytics;
    std::vector<std::unique_ptr<IAnalytic>> LimitedAnalytics;
    int32_t adsType = 0;
    bool IsInited = false;

    void TrackEvent(const std::string& eventName, const AnalyticParams& parameters);
    void TrackEvent(const std::string& eventName);
    void TrackLimitedEvent(const std::string& eventName);

    void TrackGamePlay(GamePlayEvent gamePlayEvent, int level, GameModeName gameModeName,
                       const AnalyticParams& addingTracking = {});
    void TrackLevelFirstPlay(int value, GameModeName gameModeName);
    void TrackLevelFirstVictory(int value, GameModeName gameModeName);
    void TrackLevelFirstLose(int value, GameModeName gameModeName);
    void TrackLevelStartCostCenter(int currentLevel, GameModeName gameModeName);
    void TrackLevelEndCostCenter(int currentLevel, GameModeName gameModeName, bool isSuccess);
    void TrackMergeFinalFruit();

private:
    // Limited event, then the standard level event, then the full event.
    void LevelReport(const char* limitedName, const char* fullName, int value, GameModeName mode,
                     const std::function<void()>& standardReport);
};

}  // namespace Ombrix::Analytics
