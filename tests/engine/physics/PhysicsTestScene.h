#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace PhysicsTest {

using namespace Ombrix::Engine;

// What a ContactProbe heard, in order, from every probe in the scene.
struct Heard {
    std::string who;
    std::string what;  // begin, end, enter, exit
    std::string other;
    Vector2 point;
    Vector2 normal;
    Vector2 relativeVelocity;
};

inline std::vector<Heard>& Journal() {
    static std::vector<Heard> journal;
    return journal;
}

// Writes every physics report of its object to the journal; optional hooks act on them.
class ContactProbe : public Component {
public:
    std::function<void(const Contact2D&)> onBegin;
    std::function<void(Collider2D*)> onEnter;

    void OnContactBegin(const Contact2D& c) override {
        Journal().push_back(
            {name(), "begin", c.otherCollider->name(), c.point, c.normal, c.relativeVelocity});
        if (onBegin) onBegin(c);
    }
    void OnContactEnd(const Contact2D& c) override {
        Journal().push_back({name(), "end", c.otherCollider ? c.otherCollider->name() : "?", {}, {}, {}});
    }
    void OnTriggerEnter(Collider2D* other) override {
        Journal().push_back({name(), "enter", other->name(), {}, {}, {}});
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider2D* other) override {
        Journal().push_back({name(), "exit", other->name(), {}, {}, {}});
    }
};

inline int Count(const std::string& who, const std::string& what) {
    int n = 0;
    for (auto& h : Journal()) n += (h.who == who && h.what == what) ? 1 : 0;
    return n;
}

inline SceneObject* Ball(const std::string& name, Vector2 position, float radius,
                         RigidBodyType2D type = RigidBodyType2D::Dynamic) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->SetPosition(position);
    o->AddComponent<RigidBody2D>()->SetBodyType(type);
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
}

// A collider with no body of its own: static.
inline SceneObject* StaticBox(const std::string& name, Vector2 center, Vector2 size) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

// Runs frames until `done` holds or `maxFrames` passed; true when it held.
inline bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::RunFrames(1);
    }
    return done();
}

class PhysicsTestBase : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

}  // namespace PhysicsTest
