/*
 * Gives rendering tests a running engine, a camera with known scale and helpers to place coloured
 * squares and read pixels back. SetUp starts the engine, names three sorting layers and makes the
 * camera; a test then builds its scene, runs frames and compares ScreenPixel with Rgb. TearDown
 * undoes this in reverse, so a test can call TearDown and SetUp itself to get a fresh engine.
 */
#pragma once

#include <ostream>
#include <string>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"

// A headless engine that draws: one camera at the origin showing 100 logical pixels per world unit, so
// world (0, 0) is screen (270, 480).
class RenderFixture : public TestSupport::EngineTest {
protected:
    // Set in the constructor because gtest calls SetUp after it, so the base class already sees
    // the flag.
    RenderFixture() { renderFrames = true; }

    void SetUp() override {
        EngineTest::SetUp();
        Ombrix::Engine::RenderSystem::Get().SetSortingLayers({"Back", "Default", "Front"});
        camera = MakeCamera(Ombrix::Engine::Color::Black());
    }

    void TearDown() override {
        Ombrix::Engine::RenderSystem::Get().SetSortingLayers({"Default"});
        EngineTest::TearDown();
    }

    Ombrix::Engine::Camera* MakeCamera(Ombrix::Engine::Color background, const char* name = "Main Camera") {
        auto* o = Ombrix::Engine::SceneObject::Create(name);
        o->tag = "MainCamera";
        auto* c = o->AddComponent<Ombrix::Engine::Camera>();
        // Half the visible height: 9.6 units over 960 pixels gives the 100 pixels per unit.
        c->orthographicSize = 4.8f;
        c->backgroundColor = background;
        return c;
    }

    // An opaque one-unit square (100 x 100 pixels).
    Ombrix::Engine::ShapeRenderer* Square(const std::string& name, unsigned rgb,
                                          Ombrix::Engine::Vector2 at = {},
                                          Ombrix::Engine::SceneObject* parent = nullptr) {
        auto* o = Ombrix::Engine::SceneObject::Create(name, parent ? parent->transform() : nullptr);
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<Ombrix::Engine::ShapeRenderer>();
        s->shape = Ombrix::Engine::ShapeKind2D::RoundedRect;
        s->cornerRadius = 0.0f;
        s->color = Ombrix::Engine::Color::FromHex(rgb);
        return s;
    }

    // Reads the whole screen back for one pixel and shows the last frame drawn, so run Frames
    // after changing the scene. Rows count downwards, while world y points up.
    Ombrix::Engine::Color32 ScreenPixel(int x, int y) {
        return Ombrix::Engine::RenderSystem::Get().ReadScreenPixels().GetPixel(x, y);
    }

    // The casts keep the low eight bits: 0xF25F5C >> 8 is 0xF25F, which becomes 0x5F.
    static Ombrix::Engine::Color32 Rgb(unsigned rgb) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    }

    Ombrix::Engine::Camera* camera = nullptr;
};

namespace Ombrix::Engine {
// Lets gtest print colours when a comparison fails. It has to be in the namespace of Color32 to be
// found, and the int casts stop the channels from printing as characters.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace Ombrix::Engine
