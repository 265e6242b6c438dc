/*
 * Builds the surroundings the settings, rank and rate popups need: save folder, content with a
 * second language, player data, game flow and the game's own canvas. SetUp creates them in order
 * of dependence, and TearDown puts back the static state that would otherwise leak into the next
 * test. Tests open a popup with Push and press it with Tap, which sends pointer events through the
 * real input path. They then read data, flow, resumes and posted to see the effects.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/GameData.h"
#include "data/SaveFolderFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Content.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "presentation/audio/AudioSettings.h"
#include "presentation/audio/GameDataAudioSettings.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIPrefabs.h"

namespace SettingScreensTesting {

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;
using GamePlayState = GameManager::GamePlayState;
using GameModeName = GameManager::GameModeName;

// The game's canvas with no start screen, fresh player data (sound settings included), a game flow
// controller whose status a test sets, and the bus events the screens post. The content folder is the
// game's own plus a French table, listed with English.
class SettingScreensTest : public TestSupport::EngineTest, protected SaveTest::SaveFolder {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the content step, which puts its temporary files inside this folder.
        OpenSaveFolder();
        UseContentWithFrench();
        Input::Reset();
        UI::EventSystem::Reset();
        EventDispatcher::ClearAllListener();
        GameplayMenu::Host() = {};
        // Stands in for the HUD's resume and only counts the calls, so tests can tell a resumed
        // game from a popup that just closed.
        GameplayMenu::Host().resumeFromPopup = [this] { ++resumes; };
        // One handler per event, each with its own copy of the id, so posted keeps the events in
        // the order they were sent.
        for (EventID id : {EventID::CheckLanguage, EventID::Replay})
            EventDispatcher::RegisterListener(
                id, EventHandler::FromFunction(
                        &posted, [this, id](Component*, const EventPayload*) { posted.push_back(id); }));
        data = SceneObject::Create("GameData")->AddComponent<GameData>();
        // Routes the audio settings through the player data created just above; TearDown detaches
        // the store again.
        Audio::GameDataAudioSettings::Install();
        flow = SceneObject::Create("Game")->AddComponent<GameWatermelonManager>();
        UIPrefabs::Register();
        UIPrefabs::CreateCanvas({});
        Frames(1);
        manager = CanvasManager::Instance();
        // A fatal failure in SetUp keeps the test body from running, so tests may use manager
        // without a check.
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        Audio::AudioSettings::SetStore(nullptr);
        Audio::AudioSettings::ResetDefaults();
        GameplayMenu::Host() = {};
        EngineTest::TearDown();
        EventDispatcher::ClearAllListener();
        PrefabRegistry::Clear();
        Input::Reset();
        UI::EventSystem::Reset();
        Localization::Clear();
        // The old root returns before the temporary content is deleted, so the content root never
        // points at a missing folder.
        Content::SetRoot(previousRoot_);
        // Removes the links themselves and does not follow them, so the game's real content stays
        // untouched.
        std::filesystem::remove_all(content_);
        CloseSaveFolder();
    }

    // Every entry of the game's content linked into a temporary folder, and a language list with French.
    void UseContentWithFrench() {
        previousRoot_ = Content::Root();
        content_ = std::filesystem::path(folder) / "content";
        std::filesystem::create_directories(content_ / "testlanguages");
        // The link targets must be absolute, as a relative target would be resolved from the
        // temporary folder and not from the working directory.
        for (const auto& entry : std::filesystem::directory_iterator(previousRoot_))
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                            content_ / entry.path().filename());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before Load reads it. The paths inside are relative to the content root.
        std::ofstream(content_ / "testlanguages/list.json")
            << R"(["languages/English.json", "testlanguages/French.json"])";
        std::ofstream(content_ / "testlanguages/French.json")
            << R"({"language": "French", "terms": {"SETTINGS": "RÉGLAGES", "MUSIC": "MUSIQUE",
                   "French": "Français", "English": "Anglais"}})";
        Content::SetRoot(content_.string());
        ASSERT_TRUE(Localization::Load("testlanguages/list.json"));
    }

    template <class T>
    T* Push(eUIName name, const UIArgs& args = {}) {
        // A screen of another type yields null, and the test records a failure.
        auto* screen = dynamic_cast<T*>(manager->Push(name, args));
        EXPECT_NE(screen, nullptr);
        Frames(30);  // past the open animation
        return screen;
    }

    // The screen centre of a UI element.
    static Vector2 ScreenOf(Component* c) {
        return UI::Canvas::WorldToScreen(c->transform()->position().XY());
    }
    void Tap(Vector2 at) {
        // Down and up go into separate frames, so the event system handles the press before the
        // release.
        Input::Inject({PointerEventType::Down, at});
        Frames(1);
        Input::Inject({PointerEventType::Up, at});
        Frames(1);
    }
    void Tap(Component* c) { Tap(ScreenOf(c)); }
    // Taps it and lets a close animation finish.
    void TapAndSettle(Component* c) {
        Tap(c);
        Frames(30);
    }

    GameData* data = nullptr;
    GameWatermelonManager* flow = nullptr;
    CanvasManager* manager = nullptr;
    int resumes = 0;
    std::vector<EventID> posted;

private:
    std::filesystem::path content_;
    std::string previousRoot_;
};

}  // namespace SettingScreensTesting
