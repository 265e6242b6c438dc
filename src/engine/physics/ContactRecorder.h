#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ContactReport.h"

namespace Ombrix::Engine {

class PhysicsWorld;

// Box2D's contact listener and filter for the world. Inside Box2D's callbacks it only copies what a report
// needs (never the b2Contact) and answers the layer matrix; the world delivers the reports later.
class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<ContactReport> reports;

private:
    void Record(b2Contact* contact, bool begin);

    PhysicsWorld& world_;
};

}  // namespace Ombrix::Engine
