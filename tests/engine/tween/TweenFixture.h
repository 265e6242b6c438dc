#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace TweenTesting {

// A headless engine (frames of 1/60 s) with helpers to make transforms and to log events with the frame
// on which they happened.
class TweenFixture : public TestSupport::EngineTest {
protected:
    Ombrix::Engine::Transform* MakeTransform(const char* name = "moved") {
        return Ombrix::Engine::SceneObject::Create(name)->transform();
    }
    // Appends "name@frame" to `events` when called.
    auto Mark(std::string name) {
        return
            [this, name] { events.push_back(name + "@" + std::to_string(Ombrix::Engine::Time::frameCount)); };
    }
    std::vector<std::string> events;
};

}  // namespace TweenTesting
