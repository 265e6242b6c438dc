#pragma once

#include <optional>
#include <string>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeAds.h"
#include "engine/platform/NetworkAds.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/WallClock.h"
#include "frame/MainThreadDispatcher.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/NativeAdsLoader.h"

namespace ServicesTest {

// The ads of a device with an ad network: the network holds every request until the test answers it,
// the calendar starts at a fixed day, and the stored settings begin empty. StartNetworkAds starts the
// facade, then the app-open manager and the native loader.
class NetworkAdsFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ResetNetwork();
        Ombrix::Engine::NetworkAds::HoldRequests(true);
        Ombrix::Engine::NativeAds::HoldRequests(true);
        SetToday("2026-12-26 09:00:00");
        Ombrix::Engine::SceneObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    }
    void TearDown() override {
        AdsFixture::TearDown();
        ResetNetwork();
    }
    static void ResetNetwork() {
        Ombrix::Engine::NetworkAds::Reset();
        Ombrix::Engine::NativeAds::Reset();
        Ombrix::Engine::StoredSettings::Reset();
    }
    static void SetToday(const std::string& when) {
        Ombrix::Engine::WallClock::SetStart(Ombrix::Engine::WallClock::Parse(when));
    }

    void StartNetworkAds(int levelUnlocked = 5) {
        StartAds(levelUnlocked);
        appOpen = Ombrix::Engine::SceneObject::Create("AppOpen")->AddComponent<AppOpenAdManager>();
        loader = Ombrix::Engine::SceneObject::Create("Native")->AddComponent<NativeAdsLoader>();
        Frames(2);
    }
    void RunSeconds(float seconds) {
        Ombrix::Engine::Engine::RunFor(Ombrix::Engine::Time::unscaledTime + seconds);
    }
    // The window loses the focus and gets it back.
    void BackToForeground() {
        Ombrix::Engine::Engine::SendApplicationFocus(false);
        Ombrix::Engine::Engine::SendApplicationFocus(true);
    }
    std::vector<std::string> NamesOf(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : Analytics())
            if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
        return names;
    }

    AppOpenAdManager* appOpen = nullptr;
    NativeAdsLoader* loader = nullptr;
};

}  // namespace ServicesTest
