/*
 * Starts GameData again and again on one save folder and shows what each start or call did. Start
 * destroys the old component before it adds a new one and clears the recorded logs and events,
 * while the saved files stay, so the new component meets what the last one stored. Writes makes
 * file writes fail on purpose and takes an error in the log as the sign that a write was tried.
 */
#pragma once

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "SaveFolderFixture.h"
#include "TestSupport.h"
#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WallClock.h"
#include "frame/EventDispatcher.h"

namespace SaveTest {

// A headless engine, a fresh save folder whose clock reads 14 March 2024, 09:30, and the events GameData
// posts on the bus.
class GameDataFixture : public TestSupport::EngineTest, protected SaveFolder {
protected:
    struct Posted {
        EventID id;
        Ombrix::EventPayload payload;
    };

    void SetUp() override {
        EngineTest::SetUp();
        OpenSaveFolder();
        GameData::allDataLoaded = false;
        GameData::adLimits = {};
        for (EventID id : kWatched)
            Ombrix::EventDispatcher::RegisterListener(
                id, Ombrix::EventHandler::FromFunction(this, [this, id](auto*, const auto* payload) {
                    // A null payload is recorded as a default one, so a test cannot tell the two
                    // apart.
                    events.push_back({id, payload ? *payload : Ombrix::EventPayload{}});
                }));
    }
    void TearDown() override {
        for (EventID id : kWatched)
            Ombrix::EventDispatcher::RemoveListener(id, Ombrix::EventHandler::FromFunction(this, {}));
        unsetenv(Ombrix::Engine::WallClock::kVariable);
        Ombrix::Engine::WallClock::Reset();
        EngineTest::TearDown();
        CloseSaveFolder();
    }

    // A start of the game: a new GameData loads what the files hold.
    GameData* Start() {
        // The pointer from the previous Start must not be used after this; tests take the returned
        // one.
        if (current) Ombrix::Engine::SceneObject::DestroyImmediate(current->sceneObject());
        logs.clear();
        events.clear();
        current = Ombrix::Engine::SceneObject::Create("GameData")->AddComponent<GameData>();
        return current;
    }

    // True when the call tried to write a file (every write it queued fails).
    template <class F>
    bool Writes(F&& call) {
        // Writes queued earlier go out before the failure is set, so they are not counted against
        // this call.
        Ombrix::SaveData::SaveGameData::Flush();
        Ombrix::Engine::AtomicFile::InjectFailure(Ombrix::Engine::AtomicFile::Step::Open, EIO);
        size_t before = logs.size();
        call();
        // The queue must empty while the failure is still set; cleared first, the write would
        // succeed and log no error.
        Ombrix::SaveData::SaveGameData::Flush();
        Ombrix::Engine::AtomicFile::ClearInjectedFailure();
        for (size_t i = before; i < logs.size(); ++i)
            if (logs[i].level == Ombrix::Engine::LogLevel::Error) return true;
        return false;
    }

    std::vector<EventID> EventIds() const {
        std::vector<EventID> ids;
        for (const auto& e : events) ids.push_back(e.id);
        return ids;
    }

    static constexpr EventID kWatched[] = {EventID::UpdateData, EventID::UpdateItem,
                                           EventID::ShowSpendItemUI};
    std::vector<Posted> events;
    GameData* current = nullptr;
};

}  // namespace SaveTest
