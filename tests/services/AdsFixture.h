/*
 * Puts the ads code into a known start state for a test and collects what it sends out. SetUp
 * clears the static ads and tuning state, records three kinds of bus events and fills `info` with
 * small limits. A test may still change `info` until it calls StartAds, which builds player data,
 * tuning, tracking and the ads components in that order and runs the start-up. The helpers then
 * turn the recorded events and reports into plain lists that a test can compare whole.
 */
#pragma once

#include <cstdlib>

#include "ServicesFixture.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "frame/EventDispatcher.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"
#include "services/ads/MediationAdsManager.h"
#include "services/analytics/TrackingManager.h"

namespace ServicesTest {

// Player data, offline tuning with the ads record set by the test, tracking, and the ads facade with the
// mediation manager, started. The bus events the ads post are recorded.
class AdsFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setenv("ORCHARD_DEVICE_ID", "ads-test", 1);
        API::ResetToStart();
        RemoteTuning::ResetToStart();
        GameData::allDataLoaded = false;
        for (EventID id : {EventID::BannerShowing, EventID::ShowToast, EventID::UpdateData})
            Ombrix::EventDispatcher::RegisterListener(
                id, Ombrix::EventHandler::FromFunction(this, [this, id](auto*, const auto* payload) {
                    // An event without a payload is stored with an empty one, so the readers below
                    // handle both kinds alike.
                    posted.push_back({id, payload ? *payload : Ombrix::EventPayload{}});
                }));
        // The four level limits all differ (3, 5, 2, 4), so a limit copied into the wrong field
        // fails a test.
        info.InterstitialInterval = 30.0f;
        info.TimeLoading = 1.0f;
        info.LevelStartShowInter = 3;
        info.LevelStartShowInterModeLevel = 5;
        info.LevelStartShowBanner = 2;
        info.LevelStartShowNative = 4;
        info.BannerPosition = int(BannerPosition::Top);
    }

    void TearDown() override {
        ServicesFixture::TearDown();
        API::ResetToStart();
        RemoteTuning::ResetToStart();
        unsetenv("ORCHARD_DEVICE_ID");
    }

    // Builds everything with `info` as the live ads record and runs the start-up.
    void StartAds(int levelUnlocked = 1) {
        using namespace Ombrix::Engine;
        data = SceneObject::Create("GameData")->AddComponent<GameData>();
        data->SetLevelUnlocked(levelUnlocked);
        tuning = SceneObject::Create("Tuning")->AddComponent<RemoteTuning>();
        // The test's record is stored after the tuning reports completion, so that it is the one
        // in place when the ads start.
        Frames(2);
        EXPECT_TRUE(RemoteTuning::IsRemoteGetDataCompleted());
        // This is a copy: changing `info` after this point has no effect, so a running test edits
        // the live record instead.
        tuning->apiInfor.store(std::make_shared<ApiInfor>(info));
        tracking = SceneObject::Create("Tracking")->AddComponent<Ombrix::Analytics::TrackingManager>();
        SceneObject* o = SceneObject::Create("API");
        api = o->AddComponent<API>();
        o->AddComponent<APIStartup>();
        manager = o->AddComponent<MediationAdsManager>();
        Frames(4);
    }

    // Keeps posting order, and skips a toast whose first argument is not text.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& p : posted)
            if (p.id == EventID::ShowToast)
                if (const std::string* t = Ombrix::PayloadString(&p.payload, 0)) texts.push_back(*t);
        return texts;
    }
    std::vector<bool> BannerPosts() const {
        std::vector<bool> shown;
        for (const auto& p : posted)
            if (p.id == EventID::BannerShowing)
                if (const bool* b = Ombrix::PayloadBool(&p.payload, 0)) shown.push_back(*b);
        return shown;
    }
    // The "ads" reports as type/state/location.
    std::vector<std::string> AdsReports() const {
        std::vector<std::string> out;
        for (const auto& e : Analytics())
            if (e.name == "ads")
                out.push_back(e.Param("type") + "/" + e.Param("state") + "/" + e.Param("location"));
        return out;
    }

    struct Posted {
        EventID id;
        Ombrix::EventPayload payload;
    };
    std::vector<Posted> posted;
    ApiInfor info;
    // These stay null until StartAds has run.
    GameData* data = nullptr;
    RemoteTuning* tuning = nullptr;
    Ombrix::Analytics::TrackingManager* tracking = nullptr;
    API* api = nullptr;
    MediationAdsManager* manager = nullptr;
};

}  // namespace ServicesTest
