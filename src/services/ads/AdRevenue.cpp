/*
 * Turns a paid notice into two analytics events and one attribution record. Each entry point
 * converts micros to currency units, builds both parameter lists from that value and then reports
 * to the attribution service. Analytics is skipped when there is no TrackingManager, while
 * attribution is called either way.
 */
#include "services/ads/AdRevenue.h"

#include "data/GameData.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "services/ads/API.h"
#include "services/analytics/TrackingManager.h"

using Ombrix::Analytics::AnalyticParams;
using Ombrix::Analytics::TrackingManager;
using Ombrix::Engine::AnalyticsService;
using Ombrix::Engine::AttributionService;

namespace {

// The value stays a double while the other entries are strings, so analytics receives it as a
// number.
AnalyticParams ImpressionParams(const char* format, double value) {
    return {{"ad_platform", std::string(AdRevenue::kNetworkName)},
            {"ad_format", std::string(format)},
            {"currency", std::string("USD")},
            {"value", value}};
}

// The played mode's level, and "Level" while a level-mode game runs.
AnalyticParams RevenueParams(const char* format, double value) {
    // Level 0 is reported when no player data exists.
    int level = GameData::IsInstanceValid() ? GameData::Instance()->CurrentLevelOfMode() : 0;
    AnalyticParams params{{AnalyticsService::ParameterLevel, std::to_string(level)}};
    if (API::gameInPlay) {
        API::GameInPlay game = API::gameInPlay();
        // Both flags are needed: a level-mode game that is not being played adds no entry.
        if (game.levelMode && game.playing) params.emplace_back("level_mode", std::string("Level"));
    }
    params.emplace_back("ad_platform", std::string(AdRevenue::kNetworkName));
    params.emplace_back("ad_format", std::string(format));
    params.emplace_back("currency", std::string("USD"));
    params.emplace_back("value", value);
    return params;
}

std::string ImpressionEvent() {
    // With the current network name this gives "ad_impression_network"; changing kNetworkName
    // renames the event as well.
    return std::string("ad_impression_") + AdRevenue::kNetworkName;
}

}  // namespace

void AdRevenue::AppOpenPaid(int64_t valueMicros, const std::string& currency) {
    // The divisor is a double, so fractions survive: 2,500 micros become 0.0025.
    const double value = double(valueMicros) / kMicros;
    if (TrackingManager* t = TrackingManager::TryInstance()) {
        t->TrackEvent(ImpressionEvent(), ImpressionParams("appopen", value));
        t->TrackEvent("ad_revenue_sdk", RevenueParams("appopen", value));
    }
    AttributionService::TrackAdRevenue(kNetworkName, value, currency);
}

void AdRevenue::NativePaid(int64_t valueMicros, const std::string& currency) {
    const double value = double(valueMicros) / kMicros;
    if (TrackingManager* t = TrackingManager::TryInstance()) {
        // Here the revenue event goes out before the impression, the reverse of AppOpenPaid.
        t->TrackEvent("ad_revenue_sdk", RevenueParams("nativeads", value));
        t->TrackEvent(ImpressionEvent(), ImpressionParams("nativeads", value));
    }
    AttributionService::TrackAdRevenue(kNetworkName, value, currency);
}
