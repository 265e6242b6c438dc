#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "app/GameScene.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/platform/LoopbackServer.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frame/EventDispatcher.h"
#include "frame/TimeManager.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"
#include "services/app/AppVersion.h"
#include "ui/stack/BaseUI.h"
#include "ui/stack/CanvasManager.h"

namespace AppServicesTesting {

using namespace Ombrix::Engine;
using Ombrix::UIManager::BaseUI;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

// The game scene as the app builds it, over a data folder that outlives a restart, with the tuning served
// from a loopback server (a record's fields given here replace the shipped ones).
class AppServicesScene : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::UniqueTempFolder("orchard-appservices");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("ORCHARD_DEVICE_ID", "appservices-test", 1);
        AppVersion::running = "1.2.0";
    }
    void TearDown() override {
        Stop();
        NetworkReachability::Reset();
        std::filesystem::remove_all(folder);
    }

    // The tuning document's records, as JSON texts.
    void Tune(const std::map<std::string, std::string>& records) { server.ServeValues(records); }

    // Starts the app on fresh player data and runs it until the home screen is in.
    void Start() {
        Stop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Restart();
    }
    // Starts the app again on the data the last run left.
    void Restart() {
        Stop();
        ConsentForm::Reset();
        TimeManager::ResetHolds();
        RemoteTuning::ResetToStart();
        RemoteTuning::SetTuningUrl(server.Url());
        APIStartup::ResetToStart();
        API::ResetToStart();
        API::linkOpener = [this](const std::string& link) {
            opened.push_back(link);
            return true;
        };
        GameData::allDataLoaded = false;
        TimeManager::isPause = false;
        Input::Reset();
        UI::EventSystem::Reset();
        Ombrix::EventDispatcher::ClearAllListener();
        DataFolder::SetPath(folder.string());
        EngineOptions options;
        options.headless = true;
        options.render = false;
        options.seed = 7;
        options.contentDir = ORCHARD_CONTENT_DIR;
        ASSERT_TRUE(Engine::Init(options));
        running = true;
        GameScene::Register();
        ASSERT_TRUE(SceneManager::LoadScene(GameScene::kSceneName));
        // The fetch ends on its own thread: frames run until the tuning is read (a few real seconds at most).
        for (int i = 0; i < 2000 && !RemoteTuning::IsRemoteGetDataCompleted(); ++i) {
            Engine::RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(RemoteTuning::IsRemoteGetDataCompleted());
        Engine::RunFrames(120);
    }
    void Stop() {
        if (!running) return;
        Engine::Shutdown();
        running = false;
        RemoteTuning::ResetToStart();
        APIStartup::ResetToStart();
        API::ResetToStart();
        GameData::allDataLoaded = false;
        Time::timeScale = 1.0f;
        Ombrix::EventDispatcher::ClearAllListener();
        Input::Reset();
    }

    static CanvasManager* Screens() { return CanvasManager::TryInstance(); }
    static BaseUI* Showing(eUIName name) { return Screens() ? Screens()->FindEnabling(name) : nullptr; }
    template <class T>
    static T* Showing(eUIName name) {
        return dynamic_cast<T*>(Showing(name));
    }
    // Names of the screens showing now, bottom to top.
    static std::vector<eUIName> ShowingNames() {
        std::vector<eUIName> names;
        for (eUIName n : Ombrix::UIManager::kAllUINames)
            if (n != eUIName::None && Screens() && Screens()->IsShowing(n)) names.push_back(n);
        return names;
    }
    static void Click(Ombrix::Engine::UI::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    // The back key, then frames for the screens to answer and animate.
    static void Back(int frames = 40) {
        Input::InjectBack();
        Engine::RunFrames(frames);
    }

    TestSupport::LoopbackServer server;
    std::filesystem::path folder;
    std::vector<std::string> opened;
    bool running = false;
};

}  // namespace AppServicesTesting
