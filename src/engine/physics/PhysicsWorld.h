#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

class b2World;
class b2Body;
class b2Fixture;

namespace Ombrix::Engine {

class Collider2D;
class Component;
class ContactRecorder;
struct ContactReport;
class RigidBody2D;
class SceneObject;
class Transform;

// The Box2D world behind every 2D body. Bodies and fixtures are made and removed by the RigidBody2D and
// Collider2D components; the world keeps a record of each and hands Box2D generation-checked ids only.
// Nothing here changes the world while Box2D is stepping: contacts are buffered and delivered afterwards.
class PhysicsWorld {
public:
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

    static PhysicsWorld& Get();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Read at every step; Clear restores the defaults.
    PhysicsSettings settings;

    // Whether colliders on layers a and b touch (both ways). Every pair collides by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // The layers that layer `layer` collides with.
    uint32_t LayerCollisionMask(int layer) const;

    // One fixed step: transforms moved by others to bodies, Box2D step, moving bodies back to transforms.
    void Step(float dt);
    // Hands the buffered contact and trigger reports to the components. Reports of contacts ended outside a
    // step (a body or collider disabled or removed, a body type changed) go out at once, to the side that
    // is still there, while the other collider still exists.
    void DeliverReports();
    // Pushes transforms that were moved or rescaled since the last step to their bodies now (a step does it
    // first anyway; queries read the bodies as they are).
    void SyncTransforms();
    // Forgets every body, report and setting; components still alive keep no body.
    void Clear();

    // Box2D bodies alive, implicit static ones included.
    size_t BodyCount() const { return activeBodies_.size(); }
    // Pairs whose bounding boxes overlap, touching or not: what Box2D updates every step.
    int ContactCount() const;
    // The collider a Box2D fixture belongs to, or null for a stale or foreign one.
    Collider2D* ColliderOf(b2Fixture* fixture);

private:
    friend class RigidBody2D;
    friend class Collider2D;
    friend class ContactRecorder;
    friend class Physics2D;

    struct FixtureRecord;

    struct BodyRecord {
        // What every step reads first, together.
        b2Body* body = nullptr;
        SceneObject* object = nullptr;  // whose transform the body follows
        // The object's transform and parent, as of cachedStamp_ (both change only with the hierarchy stamp).
        Transform* transform = nullptr;
        const SceneObject* parent = nullptr;
        // The only fixture, when it is on the body's own object: the step then needs no walk of `fixtures`.
        FixtureRecord* sole = nullptr;
        uint64_t placementKey = 0;  // versions of the object's transform chain when last synced
        float syncedX = 0.0f, syncedY = 0.0f, syncedAngle = 0.0f;  // body pose when last synced (radians)
        float z = 0.0f;                                            // the transform's world z, kept as is
        int soleLayer = 0;                                         // sole->layer

        RigidBody2D* rigidbody = nullptr;     // null: the implicit static body of a lone collider
        Collider2D* implicitOwner = nullptr;  // that collider
        std::vector<FixtureRecord*> fixtures;
        uint32_t index = 0;
        uint32_t generation = 1;
        uint32_t activeIndex = kNoSlot;
        bool reportedBadPose = false;
    };

    struct FixtureRecord {
        std::vector<b2Fixture*> fixtures;  // one per shape; an edge has one per segment
        Collider2D* collider = nullptr;
        SceneObject* object = nullptr;  // the collider's
        BodyRecord* body = nullptr;
        ColliderGeometry local;     // the shape in the body's frame, as built
        uint64_t placementKey = 0;  // of the collider's object, when it is not the body's object
        int layer = 0;
        uint32_t index = 0;
        uint32_t generation = 1;
        bool live = false;
    };

    PhysicsWorld();

    // Called by the components.
    void CreateBody(RigidBody2D* rigidbody);
    void DestroyBody(RigidBody2D* rigidbody);
    void AttachCollider(Collider2D* collider);
    void DetachCollider(Collider2D* collider);
    // The collider's shape values changed: reshape its fixtures (or rebuild them when `rebuild`).
    void RefreshCollider(Collider2D* collider, bool rebuild);
    void RefreshMaterial(Collider2D* collider);
    // Colliders under `root` left without a body (their RigidBody2D went away) find a new one.
    void ReattachColliders(SceneObject* root);

    // Delivers what the last change outside a step produced, unless a delivery or a step is under way.
    void DeliverLateReports();

    // Generation-checked ids, kept by reports: a released record's id stays stale.
    static uint64_t FixtureId(const FixtureRecord& record);
    FixtureRecord* ResolveFixture(uint64_t id);
    // The live record of a fixture, through the FixtureTag in its user data.
    FixtureRecord* RecordOf(b2Fixture* fixture);
    // The side of a report is still there to receive it: its fixture lives and its body is simulated.
    bool SideLive(uint64_t fixtureId);
    void Deliver(const ContactReport& report, bool sideA);
    b2World* world() const { return world_.get(); }

    BodyRecord& NewBody(SceneObject* object);
    void ReleaseBody(BodyRecord& body);
    FixtureRecord& NewFixture();
    void ReleaseFixture(FixtureRecord& fixture);
    void BuildFixtures(BodyRecord& body, Collider2D* collider);
    void ClaimColliders(RigidBody2D* rigidbody);
    void ApplyMass(BodyRecord& body);
    void RefreshShape(FixtureRecord& fixture);
    void RefilterAll();
    // The body's fixtures changed: its sole fixture, if it has one.
    static void NoteFixtures(BodyRecord& body);
    // Re-reads every body's transform and parent after a change of the hierarchy.
    void RefreshPlacementCache();
    void WriteBack();
    void Reset();

    // Placement keys in one pass over the bodies: the last parent's chain is folded once while it holds.
    struct KeyMemo {
        const SceneObject* parent = nullptr;
        uint64_t parentKey = 0;
        bool valid = false;
    };
    static uint64_t PlacementKey(const SceneObject* object);
    static uint64_t PlacementKey(const SceneObject* object, KeyMemo& memo);
    static uint64_t BodyKey(const BodyRecord& body, KeyMemo& memo);
    static uint64_t Fold(uint64_t key, const SceneObject* object);
    static uint64_t Fold(uint64_t key, unsigned version, const SceneObject* object);
    // The transform's world pose, or false (with an error) when it is not finite: Box2D would abort on it.
    static bool ReadPose(const Transform* transform, Vector3& position, float& radians);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::deque<BodyRecord> bodies_;  // a deque keeps records in place as it grows
    std::vector<uint32_t> freeBodies_;
    std::vector<BodyRecord*> activeBodies_;
    uint64_t cachedStamp_ = 0;  // the hierarchy stamp the bodies' transform and parent were read at
    std::deque<FixtureRecord> fixtures_;
    std::vector<uint32_t> freeFixtures_;
    std::array<uint32_t, LayerMask::kLayerCount> layerMatrix_{};
    std::vector<Collider2D*> dirtyShapes_;
    bool delivering_ = false;
    std::vector<Ref<Component>> hearers_;  // the components a report goes to, kept between reports
};

}  // namespace Ombrix::Engine
