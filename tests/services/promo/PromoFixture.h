#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/net/ImageServer.h"
#include "engine/platform/CacheFolder.h"
#include "engine/platform/RemoteConfig.h"
#include "services/ServicesFixture.h"
#include "services/analytics/TrackingManager.h"
#include "services/promo/MoregameManager.h"

namespace PromoTest {

// What the full-screen promotion was asked to show.
struct FakeFullView : MoregameFullView {
    int shown = 0;
    MoregameInfor info;
    Ombrix::Engine::Texture texture;
    bool portrait = false;
    void ShowMoregame(const MoregameInfor& game, Ombrix::Engine::Texture picture, std::function<void(bool)>,
                      bool, bool isPortrait) override {
        ++shown;
        info = game;
        texture = picture;
        portrait = isPortrait;
    }
};

// Analytics, a fresh data and cache folder, a loopback picture server, the tuning's list of games set by
// the test, the installed packages chosen by the test and a stand-in for the full-screen promotion.
class PromoFixture : public ServicesTest::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        RemoteTuning::ResetToStart();
        Ombrix::Engine::CacheFolder::SetPath((folder / "cache").string());
        tracking = Ombrix::Engine::SceneObject::Create("Tracking")
                       ->AddComponent<Ombrix::Analytics::TrackingManager>();
        MoregameManager::isAppInstalled = [this](const std::string& id) { return installed.count(id) > 0; };
        MoregameManager::MoregameFullPrefab = [this](Ombrix::Engine::SceneObject&) { return &view; };
        Frames(1);
    }
    void TearDown() override {
        MoregameManager::isAppInstalled = nullptr;
        MoregameManager::MoregameFullPrefab = nullptr;
        Ombrix::Engine::CacheFolder::SetPath("");
        RemoteTuning::ResetToStart();
        ServicesFixture::TearDown();
    }

    // A game whose links live on the test server under its name.
    MoregameInfor Game(const std::string& name, bool icon = true) const {
        MoregameInfor game;
        game.GameName = name;
        game.GameLink = std::string(MoregameManager::kStoreLinkPrefix) + "com.test." + name;
        if (icon) game.IconLink = server.Url("/" + name + "-icon.png");
        return game;
    }
    void ServeIcons(const std::vector<MoregameInfor>& games) {
        for (const auto& game : games)
            if (!game.IconLink.empty())
                server.Serve("/" + game.GameName + "-icon.png", {TestSupport::ImageServer::Png(96, 96)});
    }
    void SetList(const std::vector<MoregameInfor>& games) {
        Ombrix::Engine::RemoteConfig::Get().SetDefaults(
            {{MoregameManager::kTuningKey, nlohmann::json(MoregameInfors{games}).dump()}});
    }
    // Marks this run as a later launch than the first.
    void NotTheFirstLaunch() { std::ofstream(folder / MoregameManager::kFirstOpenSetting) << "1"; }
    MoregameManager* MakeManager() {
        return Ombrix::Engine::SceneObject::Create("Moregame")->AddComponent<MoregameManager>();
    }
    // Frames until the manager has handed over every download.
    void Settle(MoregameManager* manager) {
        for (int i = 0; i < 2000 && manager->downloader.pending() > 0; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(1);
    }
    std::vector<std::string> EventsNamed(const std::string& name) const {
        std::vector<std::string> games;
        for (const auto& e : Analytics())
            if (e.name == name) games.push_back(e.Param("GameName"));
        return games;
    }

    TestSupport::ImageServer server;
    std::set<std::string> installed;
    FakeFullView view;
    Ombrix::Analytics::TrackingManager* tracking = nullptr;
};

}  // namespace PromoTest
