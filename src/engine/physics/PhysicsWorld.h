#pragma once

namespace Ombrix::Engine {

// The Box2D world behind every 2D body.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    // One fixed step: transforms to bodies, step, bodies to transforms; contacts are buffered.
    void Step(float dt);
    // Hands the buffered contact and trigger reports to the components.
    void DeliverReports();
    void Clear();
};

}  // namespace Ombrix::Engine
