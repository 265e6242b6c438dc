#include "engine/physics/PhysicsWorld.h"

namespace Ombrix::Engine {

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverReports() {}
void PhysicsWorld::Clear() {}

}  // namespace Ombrix::Engine
