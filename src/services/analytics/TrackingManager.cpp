#include "services/analytics/TrackingManager.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace Ombrix::Analytics {

namespace {
std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}
}  // namespace

void TrackingManager::TrackEvent(const std::string& eventName, const AnalyticParams& parameters) {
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

void TrackingManager::TrackGamePlay(GamePlayEvent gamePlayEvent, int level, GameModeName gameModeName,
                                    const AnalyticParams& addingTracking) {
    std::string name = AnalyticID::Name(gamePlayEvent);
    if (gameModeName != GameModeName::none)
        name = Engine::FormatText("{0}_{1}", name, AnalyticID::Name(gameModeName));
    AnalyticParams params;
    params.emplace_back(AnalyticID::Name(AnalyticID::GamePlayParam::level), std::to_string(level));
    params.insert(params.end(), addingTracking.begin(), addingTracking.end());
    TrackEvent(name, params);
}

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
    LevelReport("lv_start", "Lv_Start", value, mode, [&] { TrackLevelStartCostCenter(value, mode); });
}

void TrackingManager::TrackLevelFirstVictory(int value, GameModeName mode) {
    LevelReport("lv_com", "Lv_Com", value, mode, [&] { TrackLevelEndCostCenter(value, mode, true); });
}

void TrackingManager::TrackLevelFirstLose(int value, GameModeName mode) {
    LevelReport("lv_lose", "Lv_Lose", value, mode, [&] { TrackLevelEndCostCenter(value, mode, false); });
}

void TrackingManager::TrackLevelStartCostCenter(int currentLevel, GameModeName mode) {
    AnalyticParams params{{"level", std::to_string(currentLevel)}};
    if (mode != GameModeName::none) params.emplace_back("level_mode", AnalyticID::Name(mode));
    TrackEvent("level_start", params);
}

void TrackingManager::TrackLevelEndCostCenter(int currentLevel, GameModeName mode, bool isSuccess) {
    AnalyticParams params{{"level", std::to_string(currentLevel)}};
    if (mode != GameModeName::none) params.emplace_back("level_mode", AnalyticID::Name(mode));
    params.emplace_back("success", std::string(isSuccess ? "True" : "False"));
    TrackEvent("level_end", params);
}

void TrackingManager::TrackMergeFinalFruit() {
    TrackEvent("merge_final_fruit");
}

}  // namespace Ombrix::Analytics
