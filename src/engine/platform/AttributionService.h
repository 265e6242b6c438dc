#pragma once

#include <string>

#include "engine/platform/EventLog.h"

namespace Ombrix::Engine {

// The install-attribution service of the platform. On this platform it keeps each event as a line of
// "attribution.jsonl" in the data folder. Events are keyed by tokens the service issues.
class AttributionService {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Info, Warn, Error, Suppress };

    struct Config {
        std::string appToken;
        Environment environment = Environment::Sandbox;
        LogLevel logLevel = LogLevel::Info;
        bool sendInBackground = false;
        bool eventBuffering = false;
        bool launchDeferredDeepLink = true;
    };

    // The first start takes effect; later ones are ignored. An empty app token starts nothing (logged).
    static void Start(const Config& config);
    static bool IsStarted();
    static const Config& CurrentConfig();

    // An event by its token; dropped before the service has started.
    static void TrackEvent(const std::string& eventToken);
    // Ad revenue from a source (a mediation or network name) in a currency.
    static void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                               const std::string& network = "", const std::string& adUnit = "",
                               const std::string& placement = "");

    // Not started (tests).
    static void Reset();
};

}  // namespace Ombrix::Engine
