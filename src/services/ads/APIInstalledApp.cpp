// API's installed-app check, kept apart from the ads code of API.cpp.
#include "engine/core/Log.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/RemoteConfig.h"
#include "services/ads/API.h"

using Ombrix::Engine::Log;

bool API::IsAppInstalled(const std::string& bundleID) {
    // The id comes from the caller, so the log gets a form limited by ForLog, while the checks
    // below use the full id.
    const std::string shown = Ombrix::Engine::RemoteConfig::ForLog(bundleID, 80);
    Log::Info(" ********LaunchOtherApp " + shown);
    // A malformed id is answered here and does not reach the platform query.
    if (!Ombrix::Engine::InstalledApps::IsValidId(bundleID)) {
        Log::Info("exception: not a package id");
        Log::Info("********* null " + shown);
        return false;
    }
    if (Ombrix::Engine::InstalledApps::IsInstalled(bundleID)) {
        Log::Info("**** exist " + shown);
        return true;
    }
    Log::Info("********* null " + shown);
    return false;
}
