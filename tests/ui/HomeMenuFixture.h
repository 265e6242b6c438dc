#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../data/SaveFolderFixture.h"
#include "TestSupport.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcher.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "presentation/anim/MixSkinManager.h"
#include "services/ads/API.h"
#include "ui/home/HomeMenu.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIPrefabs.h"

namespace HomeMenuTesting {

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;
using GamePlayState = GameManager::GamePlayState;
using GameModeName = GameManager::GameModeName;

// Player data in a fresh folder, tuning defaults, the game flow with an empty board content, the skin manager
// and, once Open is called, the game's canvas with the HUD and the home menu from the start list.
class HomeMenuTest : public TestSupport::EngineTest, protected SaveTest::SaveFolder {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenSaveFolder();
        Input::Reset();
        UI::EventSystem::Reset();
        EventDispatcher::ClearAllListener();
        RemoteTuning::ResetToStart();
        API::isFirstOpenTime = false;
        Localization::Load();
        HomeMenu::SystemLanguage() = [this] { return systemLanguage; };
        data = SceneObject::Create("GameData")->AddComponent<GameData>();
        tuning = SceneObject::Create("Tuning")->AddComponent<RemoteTuning>();
        SceneObject::Create("MixSkinManager")->AddComponent<MixSkinManager>();
        content = SceneObject::Create("Level Content");
        content->SetActive(false);
        flow = SceneObject::Create("Flow")->AddComponent<GameWatermelonManager>();
        flow->levelContent = Ref<SceneObject>(content);
        UIPrefabs::Register();
        GameplayMenu::Host() = {};
        GameplayMenu::Host().resumeFromPopup = [this] { ++resumes; };
    }
    void TearDown() override {
        GameplayMenu::Host() = {};
        HomeMenu::SystemLanguage() = [] { return Localization::SystemLanguage(); };
        API::isFirstOpenTime = false;
        EngineTest::TearDown();
        EventDispatcher::ClearAllListener();
        PrefabRegistry::Clear();
        RemoteTuning::ResetToStart();
        Localization::Clear();
        Input::Reset();
        UI::EventSystem::Reset();
        CloseSaveFolder();
    }

    // The canvas with the home menu; runs the first frame.
    void Open() {
        UIPrefabs::CreateCanvas({eUIName::GamePlayMenu, eUIName::HomeMenu});
        Frames(1);
        menu = HomeMenu::Instance();
        ASSERT_NE(menu, nullptr);
    }
    // Runs frames until the loading sequence is over and the shown group takes touches.
    void FinishLoading() {
        for (int i = 0; i < 600 && menu->isLoading(); ++i) Frames(1);
        ASSERT_FALSE(menu->isLoading());
        Frames(20);
    }
    // Runs frames until `done` holds (at most `seconds` of frames).
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60.0f) && !done(); ++i) Frames(1);
        return done();
    }

    Vector2 ScreenOf(Component* c) { return UI::Canvas::WorldToScreen(c->transform()->position().XY()); }
    void Tap(Component* c) {
        Vector2 at = ScreenOf(c);
        Input::Inject({PointerEventType::Down, at});
        Frames(1);
        Input::Inject({PointerEventType::Up, at});
        Frames(1);
    }
    bool Active(SceneObject* o) const { return o && o->activeSelf(); }
    bool Active(const Ref<SceneObject>& o) const { return Active(o.Get()); }
    template <class C>
    bool Active(const Ref<C>& c) const {
        return c && c->sceneObject()->activeSelf();
    }
    bool HomeShown() const { return menu->_homeObject->activeSelf() && !menu->_gamePlayObject->activeSelf(); }

    std::string systemLanguage = "English";
    // Games the popups resumed on closing.
    int resumes = 0;
    GameData* data = nullptr;
    RemoteTuning* tuning = nullptr;
    SceneObject* content = nullptr;
    GameWatermelonManager* flow = nullptr;
    HomeMenu* menu = nullptr;
};

}  // namespace HomeMenuTesting
