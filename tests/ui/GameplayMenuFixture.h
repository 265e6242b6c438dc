/*
 * Builds the game's canvas with the HUD on it and gives the HUD host hooks that read and count in
 * the fixture. A test changes fields such as score or levelMode, posts an event or taps the
 * screen, and can then check the menu, the counters or the list of posted events.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PopupAnimatorController.h"
#include "ui/stack/UIPrefabs.h"

namespace GameplayMenuTesting {

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;

// The game's canvas with the HUD from the start list, and host hooks that a test can steer.
class GameplayMenuTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        UI::EventSystem::Reset();
        EventDispatcher::ClearAllListener();
        GameplayMenuHost& host = GameplayMenu::Host();
        // Starting from empty hooks drops whatever another test had set. The lambdas capture this
        // and read the fields at each call, so a test can change a value after SetUp.
        host = {};
        host.score = [this] { return score; };
        host.bestScore = [this] { return best; };
        host.pauseForPopup = [this] { ++pauses; };
        host.resumeFromPopup = [this] { ++resumes; };
        // Id 10 gives 0.7 and other ids give 0.9, so a result shows whether the right id was asked
        // for.
        host.fruitScaleUI = [](int id) { return id == 10 ? 0.7f : 0.9f; };
        host.fruitSkeletonPath = [](int id) { return "skeletons/fruit_" + std::to_string(id) + ".json"; };
        host.selectedSkinId = [] { return 2; };
        host.isLevelMode = [this] { return levelMode; };
        for (EventID id : {EventID::PauseGame, EventID::ContinueGame})
            EventDispatcher::RegisterListener(
                id, EventHandler::FromFunction(
                        &posted, [this, id](Component*, const EventPayload*) { posted.push_back(id); }));
        UIPrefabs::Register();
        // Hooks and listeners are in place by now, so the menu finds them from its first frame.
        UIPrefabs::CreateCanvas({eUIName::GamePlayMenu});
        Frames(1);
        menu = GameplayMenu::Instance();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // Dropped first: the hooks point into this fixture and must not be called once it is gone.
        GameplayMenu::Host() = {};
        EngineTest::TearDown();
        EventDispatcher::ClearAllListener();
        PrefabRegistry::Clear();
        Input::Reset();
        UI::EventSystem::Reset();
    }

    // The screen centre of a UI element.
    Vector2 ScreenOf(Component* c) { return UI::Canvas::WorldToScreen(c->transform()->position().XY()); }
    // Press and release fall in separate frames, so the press is handled before the release
    // arrives.
    void Tap(Vector2 at) {
        Input::Inject({PointerEventType::Down, at});
        Frames(1);
        Input::Inject({PointerEventType::Up, at});
        Frames(1);
    }
    void PostScore() { EventDispatcherExtension::PostEvent(nullptr, EventID::UpdateScore); }

    int score = 0;
    int best = 0;
    int pauses = 0;
    int resumes = 0;
    bool levelMode = false;
    std::vector<EventID> posted;
    GameplayMenu* menu = nullptr;
};

}  // namespace GameplayMenuTesting
