#pragma once

#include <cstdint>
#include <string>

// Revenue reports of the ad network's paid notices (app-open and native ads): the network's impression
// event and the level's ad revenue to analytics, then the attribution service's revenue record.
class AdRevenue {
public:
    // Short name of the ad network in reports.
    static constexpr const char* kNetworkName = "network";
    static constexpr double kMicros = 1'000'000.0;

    // `valueMicros` in micros of `currency`; the analytics events count it as USD.
    static void AppOpenPaid(int64_t valueMicros, const std::string& currency);
    static void NativePaid(int64_t valueMicros, const std::string& currency);
};
