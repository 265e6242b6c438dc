#pragma once

#include <string>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A headless engine with one canvas over the 540 x 960 logical screen (one canvas unit per pixel unless a
// test adds a scaler) and helpers to build elements and to drive the pointer frame by frame.
class UiFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ombrix::Engine::Input::Reset();
        Ombrix::Engine::UI::EventSystem::Reset();
        Ombrix::Engine::UI::Canvas::SetScreenSize({});
        auto* root = Ombrix::Engine::UI::RectTransform::Create("Canvas");
        canvas = root->sceneObject()->AddComponent<Ombrix::Engine::UI::Canvas>();
        canvas->UpdateLayout();
    }

    void TearDown() override {
        Ombrix::Engine::Input::Reset();
        Ombrix::Engine::UI::EventSystem::Reset();
        Ombrix::Engine::UI::Canvas::SetScreenSize({});
        EngineTest::TearDown();
    }

    Ombrix::Engine::UI::RectTransform* root() const { return canvas->rectTransform(); }

    // A rect of `size` whose centre sits at `center` in screen pixels (y down), under `parent` (the canvas
    // by default), anchored at the parent's bottom-left.
    Ombrix::Engine::UI::RectTransform* MakeRect(const std::string& name, Ombrix::Engine::Vector2 center,
                                                Ombrix::Engine::Vector2 size,
                                                Ombrix::Engine::UI::RectTransform* parent = nullptr) {
        auto* p = parent ? parent : root();
        auto* rt = Ombrix::Engine::UI::RectTransform::Create(name, p);
        rt->SetAnchor({0.0f, 0.0f});
        rt->SetSizeDelta(size);
        Ombrix::Engine::Vector2 world = Ombrix::Engine::UI::Canvas::ScreenToWorld(center);
        rt->SetPosition({world.x, world.y, 0.0f});
        return rt;
    }

    Ombrix::Engine::UI::Image* Panel(const std::string& name, Ombrix::Engine::Vector2 center,
                                     Ombrix::Engine::Vector2 size,
                                     Ombrix::Engine::UI::RectTransform* parent = nullptr) {
        return MakeRect(name, center, size, parent)->sceneObject()->AddComponent<Ombrix::Engine::UI::Image>();
    }

    Ombrix::Engine::UI::Button* MakeButton(const std::string& name, Ombrix::Engine::Vector2 center,
                                           Ombrix::Engine::Vector2 size, int* clicks,
                                           Ombrix::Engine::UI::RectTransform* parent = nullptr) {
        auto* image = Panel(name, center, size, parent);
        auto* button = image->sceneObject()->AddComponent<Ombrix::Engine::UI::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    void Pointer(Ombrix::Engine::PointerEventType type, Ombrix::Engine::Vector2 at) {
        Ombrix::Engine::Input::Inject({type, at});
        Frames(1);
    }
    void Down(Ombrix::Engine::Vector2 at) { Pointer(Ombrix::Engine::PointerEventType::Down, at); }
    void Move(Ombrix::Engine::Vector2 at) { Pointer(Ombrix::Engine::PointerEventType::Move, at); }
    void Up(Ombrix::Engine::Vector2 at) { Pointer(Ombrix::Engine::PointerEventType::Up, at); }
    void Tap(Ombrix::Engine::Vector2 at) {
        Down(at);
        Up(at);
    }
    // Name of the top-most hit under a screen point, or "" for none.
    std::string TopAt(Ombrix::Engine::Vector2 at) {
        auto hit = Ombrix::Engine::UI::EventSystem::Raycast(at);
        return hit ? hit.graphic->sceneObject()->name : "";
    }

    Ombrix::Engine::UI::Canvas* canvas = nullptr;
};
