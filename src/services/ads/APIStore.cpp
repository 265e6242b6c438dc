/*
 * Reads the live store configuration to find the game's store link, to compare the running version
 * with the listed ones and to open the store page. Each call asks RemoteTuning afresh, so a
 * changed configuration takes effect without a restart.
 */
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/UrlOpener.h"
#include "services/ads/API.h"
#include "services/app/AppVersion.h"

using namespace Ombrix::Engine;

std::string API::StoreLinkGame() {
    if (!RemoteTuning::IsInstanceValid()) return {};
    const auto config = RemoteTuning::Instance()->GetStoreConfig();
    // Callers get an empty string both without a tuning instance and without a store
    // configuration.
    return config ? config->GooglePlayLinkGame : std::string();
}

bool API::NewVersionAvailable() {
    if (!RemoteTuning::IsInstanceValid()) return false;
    const auto config = RemoteTuning::Instance()->GetStoreConfig();
    return config && AppVersion::NewerListed(config->ListVersion, AppVersion::running);
}

bool API::OpenStoreLinkGame() {
    const std::string link = StoreLinkGame();
    // A tuned link could name any scheme (a file, a program): only a web page of the store is opened.
    if (!UrlOpener::IsHttpsLink(link)) {
        Log::Warning("The store link is not an https address; nothing opened: \"" +
                     RemoteConfig::ForLog(link) + "\"");
        return false;
    }
    // The replacement opener sits behind the same https check as the system one.
    return linkOpener ? linkOpener(link) : UrlOpener::Open(link);
}
