/*
 * Runs the canvas manager headless with simple probe screens in place of real ones. A test lists
 * screens in the registry, builds the manager with MakeManager and pushes screens through it. Each
 * probe writes its lifecycle calls to one shared list, so a test can compare the exact order
 * across several screens. That list and the engine's static state outlive a single test, which is
 * why SetUp clears them before anything is built.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcher.h"
#include "ui/stack/BaseUI.h"
#include "ui/stack/CanvasManager.h"

namespace ScreenTesting {

// Calls on probe screens, in order: "<screen>:<call>".
inline std::vector<std::string>& Calls() {
    // A static inside an inline function is one object for the whole program, so probes and tests
    // in different source files see the same list.
    static std::vector<std::string> calls;
    return calls;
}

// A screen that records its lifecycle and its push arguments.
class ProbeScreen : public Ombrix::UIManager::BaseUI {
public:
    std::string label;
    Ombrix::UIManager::UIArgs lastArgs;
    void Awake() override { Calls().push_back(label + ":Awake"); }
    void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
    void Start() override { Calls().push_back(label + ":Start"); }
    void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
    void Init(const Ombrix::UIManager::UIArgs& args) override {
        lastArgs = args;
        // The number of arguments is part of the entry: a screen labelled A pushed with two
        // arguments records "A:Init2".
        Calls().push_back(label + ":Init" + std::to_string(args.size()));
    }
};

// A full-screen probe screen on the given layer.
inline Ombrix::Engine::Prefab ProbePrefab(const std::string& label, Ombrix::UIManager::eUIType type) {
    // Label and type are captured by value, since the builder runs whenever the manager creates
    // the screen, long after this call has returned.
    return {label, [label, type](Ombrix::Engine::SceneObject& o) {
                auto* rt = o.UseTransform<Ombrix::Engine::UI::RectTransform>();
                rt->Stretch();
                o.AddComponent<Ombrix::Engine::UI::Image>()->color = Ombrix::Engine::Color::Clear();
                auto* screen = o.AddComponent<ProbeScreen>();
                // The label is set only after the component was added. Awake must therefore run
                // after this builder, or its entry would read ":Awake" without a name.
                screen->label = label;
                screen->uiType = type;
            }};
}

// A headless engine with a canvas object carrying Canvas, CanvasScaler and CanvasManager; the manager's
// scene registry and start list are set before it wakes.
class ScreenFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
        Ombrix::Engine::Input::Reset();
        Ombrix::Engine::UI::EventSystem::Reset();
        Ombrix::EventDispatcher::ClearAllListener();
        registry = std::make_shared<Ombrix::UIManager::CanvasPrefAssets>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Ombrix::EventDispatcher::ClearAllListener();
        Ombrix::Engine::PrefabRegistry::Clear();
        Ombrix::Engine::Input::Reset();
        Ombrix::Engine::UI::EventSystem::Reset();
    }

    void List(Ombrix::UIManager::eUIName name, Ombrix::UIManager::eUIType type, const std::string& label) {
        // The type goes both into the registry entry and onto the built screen, so the two always
        // agree.
        registry->uiAsset.push_back({label, name, type, ProbePrefab(label, type)});
    }

    Ombrix::UIManager::CanvasManager* MakeManager(std::vector<Ombrix::UIManager::eUIName> start = {}) {
        // Holds back waking until it is destroyed at the end of the function. Registry and start
        // list are assigned by then, and the caller receives a manager that has already woken with
        // them.
        Ombrix::Engine::ActivationBatch batch;
        auto* root = Ombrix::Engine::UI::RectTransform::Create("Canvas");
        root->sceneObject()->AddComponent<Ombrix::Engine::UI::Canvas>();
        root->sceneObject()->AddComponent<Ombrix::Engine::UI::CanvasScaler>();
        manager = root->sceneObject()->AddComponent<Ombrix::UIManager::CanvasManager>();
        // The manager shares this registry with the fixture, so a screen listed later lands in the
        // same object.
        manager->Serializers = registry;
        manager->startMenu = std::move(start);
        return manager;
    }

    ProbeScreen* PushProbe(Ombrix::UIManager::eUIName name, const Ombrix::UIManager::UIArgs& args = {}) {
        // Gives null when the pushed screen is not a probe.
        return dynamic_cast<ProbeScreen*>(manager->Push(name, args));
    }

    std::shared_ptr<Ombrix::UIManager::CanvasPrefAssets> registry;
    Ombrix::UIManager::CanvasManager* manager = nullptr;
};

}  // namespace ScreenTesting
