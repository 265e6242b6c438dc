#pragma once

#include <map>
#include <string>

#include "SaveFolderFixture.h"
#include "TestSupport.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LoopbackServer.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WallClock.h"

namespace TuningTest {

// A headless engine, a fresh data folder for the kept tuning values, a loopback tuning server and a wall
// clock that reads 22 December 2026, 10:00. Fetches give up after 0.3 s.
class RemoteTuningFixture : public TestSupport::EngineTest, protected SaveTest::SaveFolder {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenSaveFolder();
        Ombrix::Engine::WallClock::SetStart(*Ombrix::Engine::WallClock::Parse("2026-12-22 10:00:00"));
        NewProcess();
    }
    void TearDown() override {
        RemoteTuning::ResetToStart();
        GameData::adLimits = {};
        Ombrix::Engine::WallClock::Reset();
        EngineTest::TearDown();
        CloseSaveFolder();
    }

    // Forgets what this run fetched and read, as a new start of the game would; the kept file stays.
    void NewProcess() {
        if (tuning) Ombrix::Engine::SceneObject::DestroyImmediate(tuning->sceneObject());
        tuning = nullptr;
        RemoteTuning::ResetToStart();
        Ombrix::Engine::RemoteConfig::Get().SetTimeout(0.3f);
    }

    // Starts the game's tuning against `url` and lets it run to the end of its fetch and reading.
    RemoteTuning* Start(const std::string& url) {
        RemoteTuning::SetTuningUrl(url);
        tuning = Ombrix::Engine::SceneObject::Create("tuning")->AddComponent<RemoteTuning>();
        EXPECT_TRUE(Ombrix::Engine::RemoteConfig::Get().WaitForPendingFetch());
        Frames(2);
        EXPECT_TRUE(RemoteTuning::IsRemoteGetDataCompleted());
        return tuning;
    }

    TestSupport::LoopbackServer server;
    RemoteTuning* tuning = nullptr;
};

}  // namespace TuningTest
