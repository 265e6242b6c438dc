/*
 * Creates the long-lived managers, each on a named child of one root object, and returns that
 * root. The order matters: promotions come before the remote tuning, the tuning before the
 * configuration, audio settings before the audio objects, and the service links last. Headless
 * runs differ by waiting for downloads.
 */
#include "app/PersistentManagers.h"

#include "app/AppServiceLinks.h"
#include "data/CheckDay.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/RemoteConfig.h"
#include "frame/DontDestroy.h"
#include "frame/MainThreadDispatcher.h"
#include "frame/TimeManager.h"
#include "frame/scenes/SceneLoadManager.h"
#include "presentation/anim/MixSkinManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/GameDataAudioSettings.h"
#include "presentation/audio/VibrationManager.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/MediationAdsManager.h"
#include "services/ads/NativeAdsLoader.h"
#include "services/analytics/TrackingManager.h"
#include "services/promo/MoregameManager.h"
#include "services/resources/TimeResourceManager.h"
#include "ui/promo/MoreGameFullManager.h"

using namespace Ombrix::Engine;

SceneObject* PersistentManagers::Build() {
    SceneObject* root = SceneObject::Create("DontDestroy");
    root->AddComponent<DontDestroy>();
    // Makes a named child of the root, so that the managers share the root's lifetime.
    auto under = [root](const char* name) { return SceneObject::Create(name, root->transform()); };
    under("TimeManager")->AddComponent<TimeManager>();
    under("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    under("GameData")->AddComponent<GameData>();
    // Before the tuning, so that its key is fetched too.
    MoregameManager::MoregameFullPrefab = [](SceneObject& parent) -> MoregameFullView* {
        return MoreGameFullManager::Create(parent);
    };
    // Waits only in headless runs; with a window, start-up is not held up by downloads.
    under("MoregameManager")->AddComponent<MoregameManager>()->waitForDownloads = Engine::IsHeadless();
    under("RemoteTuning")->AddComponent<RemoteTuning>();
    // Headless runs wait for the tuning fetch instead of racing it with simulated time.
    if (Engine::IsHeadless()) RemoteConfig::Get().WaitForPendingFetch();
    // Created after the wait above, so in a headless run the tuning fetch is already over by now.
    under("GameConfig")->AddComponent<GameConfig>();
    under("CheckDay")->AddComponent<Ombrix::Game::CheckDay>();
    under("TrackingManager")->AddComponent<Ombrix::Analytics::TrackingManager>();
    // Installed before the player and the audio manager, so the settings are in place when those
    // are created.
    Ombrix::Audio::GameDataAudioSettings::Install();
    Ombrix::Audio::AudioPlayer::Create(root->transform());
    under("AudioManager")->AddComponent<Ombrix::Audio::AudioManager>();
    under("VibrationManager")->AddComponent<Ombrix::Audio::VibrationManager>();
    under("MixSkinManager")->AddComponent<MixSkinManager>();
    // The three ad components share one object, unlike the managers that have a child each.
    SceneObject* api = under("API");
    api->AddComponent<API>();
    api->AddComponent<APIStartup>();
    api->AddComponent<MediationAdsManager>();
    under("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    under("NativeAdsLoader")->AddComponent<NativeAdsLoader>();
    under("TimeResourceManager")->AddComponent<TimeResourceManager>();
    under("SceneLoadManager")->AddComponent<SceneLoadManager>();
    // Comes last, when the managers under the root have been created.
    AppServiceLinks::Build(root);
    return root;
}
