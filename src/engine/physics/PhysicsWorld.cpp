/*
 * Mirrors scene objects into a Box2D world, carries their poses both ways and passes buffered
 * contacts on to components. Bodies and fixtures are tracked in reusable slot records: components
 * hold slot indices, reports hold ids that also carry a generation, and Box2D's user data holds a
 * tag made from the fixture's index. Step pulls changed transforms into bodies, runs the solver
 * and writes the results back; placement keys and last-synced poses in the records let both walks
 * skip what did not change. Step does not deliver reports itself, so DeliverReports has to follow
 * it. Records are released after Box2D has destroyed its side, because its callbacks still look
 * them up.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/FixtureTag.h"
#include "engine/physics/RigidBody2D.h"

namespace Ombrix::Engine {

namespace {
// Below this a hand-set rotation is taken to be the body's own (degrees round-tripped through floats).
constexpr float kAngleTolerance = 1e-5f;  // radians

// Dynamic leaves the switch by break, so a value outside the three cases also ends up as a dynamic
// body.
b2BodyType ToB2(RigidBodyType2D type) {
    switch (type) {
        case RigidBodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidBodyType2D::Static:
            return b2_staticBody;
        case RigidBodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Turns a layer number into one that can index layerMatrix_ directly: 7 stays 7, while an invalid
// one such as 40 or -1 is treated as layer 0.
int LayerIndex(int layer) {
    return LayerMask::IsValid(layer) ? layer : 0;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() {
    Reset();
}

// Reset unhooks the components but leaves a fresh world behind. That world must go explicitly:
// recorder_ is declared after world_, so default member destruction would drop the recorder first,
// while the world still points to it as listener and filter.
PhysicsWorld::~PhysicsWorld() {
    Reset();
    world_.reset();
}

void PhysicsWorld::Clear() {
    Reset();
}

void PhysicsWorld::Reset() {
    // Components that outlive the world keep no dangling handles.
    for (BodyRecord* b : activeBodies_) {
        // An implicit static body has no RigidBody2D; just its collider holds a handle that needs
        // clearing.
        if (b->rigidbody) {
            b->rigidbody->body_ = nullptr;
            b->rigidbody->bodySlot_ = kNoSlot;
        }
        for (FixtureRecord* f : b->fixtures) f->collider->fixtureSlot_ = kNoSlot;
    }
    bodies_.clear();
    freeBodies_.clear();
    activeBodies_.clear();
    fixtures_.clear();
    freeFixtures_.clear();
    dirtyShapes_.clear();
    cachedStamp_ = 0;
    settings = PhysicsSettings{};
    layerMatrix_.fill(LayerMask::kAll);

    // The old world is dropped before its recorder is replaced, since it holds raw pointers to it.
    // The settings are back at their defaults by now, so the new world starts with default
    // gravity.
    world_.reset();
    recorder_ = std::make_unique<ContactRecorder>(*this);
    world_ = std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y));
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
}

// ---- Layer matrix

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!LayerMask::IsValid(layerA) || !LayerMask::IsValid(layerB)) {
        Log::Warning(FormatText("SetLayerCollision: layers must be 0..31, not {0} and {1}", layerA, layerB));
        return;
    }
    // Stopping here when nothing changes saves refiltering the fixtures of the whole world.
    if (GetLayerCollision(layerA, layerB) == collide) return;
    // Each change is written to both rows, which keeps the matrix symmetric. SetLayerCollision(2,
    // 5, false) removes layer 5 from row 2 and layer 2 from row 5; with equal layers the second
    // write repeats the first.
    auto set = [&](int row, int column) {
        if (collide) {
            layerMatrix_[size_t(row)] |= LayerMask::Of(column);
        } else {
            layerMatrix_[size_t(row)] &= ~LayerMask::Of(column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Box2D does not ask the contact filter again for an existing contact unless its fixture is
    // refiltered, so without this, pairs already overlapping would keep the old rule.
    RefilterAll();
}

// Reading one row is enough because SetLayerCollision writes both. Invalid layers are looked up as
// layer 0.
bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    return LayerMask::Contains(LayerCollisionMask(layerA), LayerIndex(layerB));
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layerMatrix_[size_t(LayerIndex(layer))];
}

void PhysicsWorld::RefilterAll() {
    for (BodyRecord* b : activeBodies_)
        for (FixtureRecord* f : b->fixtures)
            for (b2Fixture* fixture : f->fixtures) fixture->Refilter();
}

// ---- Records and ids

uint64_t PhysicsWorld::FixtureId(const FixtureRecord& record) {
    // The generation fills the high 32 bits and the slot index the low 32: generation 3 in slot 5
    // gives 0x0000000300000005.
    return (uint64_t(record.generation) << 32) | record.index;
}

// Gives null in three cases: the index lies past the records (as it can after Clear), the slot is
// free, or the slot was reused and its generation has moved on.
PhysicsWorld::FixtureRecord* PhysicsWorld::ResolveFixture(uint64_t id) {
    uint32_t index = uint32_t(id);
    if (index >= fixtures_.size()) return nullptr;
    FixtureRecord& f = fixtures_[index];
    return (f.live && f.generation == uint32_t(id >> 32)) ? &f : nullptr;
}

// The tag leads to a slot but carries no generation, so a reused slot could answer for a fixture
// that is gone. Requiring the record's own list to contain this exact pointer rules that out. It
// also means a record must stay live, with its list intact, while Box2D destroys its fixtures.
PhysicsWorld::FixtureRecord* PhysicsWorld::RecordOf(b2Fixture* fixture) {
    uint32_t index = FixtureTag<uintptr_t>::Decode(fixture->GetUserData().pointer);
    if (index >= fixtures_.size()) return nullptr;
    FixtureRecord& f = fixtures_[index];
    if (!f.live || std::find(f.fixtures.begin(), f.fixtures.end(), fixture) == f.fixtures.end())
        return nullptr;
    return &f;
}

Collider2D* PhysicsWorld::ColliderOf(b2Fixture* fixture) {
    FixtureRecord* record = RecordOf(fixture);
    return record ? record->collider : nullptr;
}

// Reuses a freed slot before growing the deque. The record joins activeBodies_ with no Box2D body
// yet, so the caller must set `body` before anything walks that list.
PhysicsWorld::BodyRecord& PhysicsWorld::NewBody(SceneObject* object) {
    uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = uint32_t(bodies_.size());
        bodies_.emplace_back().index = index;
    }
    BodyRecord& b = bodies_[index];
    b.object = object;
    b.transform = object->transform();
    b.parent = object->parent();
    b.activeIndex = uint32_t(activeBodies_.size());
    activeBodies_.push_back(&b);
    return b;
}

// Has to run after each change to b.fixtures, or the step would follow an outdated `sole`. A
// single fixture on a child object does not count, because that child can move relative to the
// body and needs its own key check.
void PhysicsWorld::NoteFixtures(BodyRecord& b) {
    b.sole = b.fixtures.size() == 1 && b.fixtures.front()->object == b.object ? b.fixtures.front() : nullptr;
    if (b.sole) b.soleLayer = b.sole->layer;
}

// Bodies made after this read their own transform and parent in NewBody, so the cache stays
// complete until the hierarchy stamp changes again.
void PhysicsWorld::RefreshPlacementCache() {
    for (BodyRecord* b : activeBodies_) {
        b->transform = b->object->transform();
        b->parent = b->object->parent();
    }
    cachedStamp_ = Transform::hierarchyStamp();
}

// Fills the gap in activeBodies_ with the last entry: releasing A from [A, B, C] leaves [C, B],
// with C's activeIndex now 0. The list is therefore reordered, and this must not run while it is
// being walked. If b is itself the last entry, the swap changes nothing and the pop removes it.
void PhysicsWorld::ReleaseBody(BodyRecord& b) {
    BodyRecord* last = activeBodies_.back();
    activeBodies_[b.activeIndex] = last;
    last->activeIndex = b.activeIndex;
    activeBodies_.pop_back();
    b.body = nullptr;
    b.rigidbody = nullptr;
    b.implicitOwner = nullptr;
    b.object = nullptr;
    b.transform = nullptr;
    b.parent = nullptr;
    b.fixtures.clear();
    b.sole = nullptr;
    b.activeIndex = kNoSlot;
    ++b.generation;
    freeBodies_.push_back(b.index);
}

PhysicsWorld::FixtureRecord& PhysicsWorld::NewFixture() {
    uint32_t index;
    if (!freeFixtures_.empty()) {
        index = freeFixtures_.back();
        freeFixtures_.pop_back();
    } else {
        index = uint32_t(fixtures_.size());
        fixtures_.emplace_back().index = index;
    }
    FixtureRecord& f = fixtures_[index];
    f.live = true;
    return f;
}

void PhysicsWorld::ReleaseFixture(FixtureRecord& f) {
    f.fixtures.clear();
    f.collider = nullptr;
    f.object = nullptr;
    f.body = nullptr;
    f.live = false;
    ++f.generation;
    freeFixtures_.push_back(f.index);
}

// Folds the local-change counters (and identities) of the object and its ancestors, the root first: it
// changes whenever the world placement may have, without computing the placement.
uint64_t PhysicsWorld::Fold(uint64_t h, const SceneObject* o) {
    return Fold(h, o->transform()->version(), o);
}

// Mixing in the object's address as well as its version makes the key change when an object gets
// another parent, even if both parents have the same version. The multiplications make the result
// depend on the order of the chain.
uint64_t PhysicsWorld::Fold(uint64_t h, unsigned version, const SceneObject* o) {
    h = (h ^ version) * 0x100000001b3ull;
    return (h ^ uint64_t(reinterpret_cast<uintptr_t>(o))) * 0x100000001b3ull;
}

// Recurses to the root before folding anything. For root, board and fruit the key is
// Fold(Fold(Fold(start, root), board), fruit), so the part up to the parent is a prefix that
// siblings can reuse. A null object gives the starting value.
uint64_t PhysicsWorld::PlacementKey(const SceneObject* object) {
    return object ? Fold(PlacementKey(object->parent()), object) : 0xcbf29ce484222325ull;
}

// Siblings under one parent (a board's fruits) share the parent's part of the key.
uint64_t PhysicsWorld::PlacementKey(const SceneObject* object, KeyMemo& memo) {
    const SceneObject* parent = object->parent();
    // `valid` is a separate flag because a null parent is a real value here: it stands for objects
    // at the root.
    if (!memo.valid || memo.parent != parent) {
        memo.parent = parent;
        memo.parentKey = PlacementKey(parent);
        memo.valid = true;
    }
    return Fold(memo.parentKey, object);
}

// The same key for a body's own object, through the transform and parent the record keeps.
uint64_t PhysicsWorld::BodyKey(const BodyRecord& b, KeyMemo& memo) {
    // CreateBody and AttachCollider store PlacementKey, and the next sync compares it with this
    // result, so both must fold the same values in the same order. The recorded parent is current
    // just while cachedStamp_ matches, which is why both walks refresh the cache first.
    if (!memo.valid || memo.parent != b.parent) {
        memo.parent = b.parent;
        memo.parentKey = PlacementKey(b.parent);
        memo.valid = true;
    }
    return Fold(memo.parentKey, b.transform->version(), b.object);
}

// z is left unchecked because it is not passed to Box2D. On failure the outputs still hold the bad
// values, so a caller must replace or ignore them.
bool PhysicsWorld::ReadPose(const Transform* t, Vector3& position, float& radians) {
    position = t->position();
    radians = t->rotation() * kDeg2Rad;
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(radians);
}

// ---- Bodies

void PhysicsWorld::CreateBody(RigidBody2D* rb) {
    if (rb->body_) return;
    SceneObject* object = rb->sceneObject();
    Vector3 p;
    float angle;
    if (!ReadPose(object->transform(), p, angle)) {
        Log::Error(FormatText("RigidBody2D on '{0}': the position is not a number; the body starts at 0,0",
                              object->name));
        p = {};
        angle = 0.0f;
    }

    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = angle;
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb->linearDamping_;
    def.angularDamping = rb->angularDamping_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.enabled = rb->simulated_;

    BodyRecord& b = NewBody(object);
    b.rigidbody = rb;
    b.body = world_->CreateBody(&def);
    // Recorded even when the pose was replaced by 0,0, so the next sync sees no move and does not
    // report it again until the transform changes.
    b.placementKey = PlacementKey(object);
    // These are the exact floats given to Box2D, so WriteBack can recognise an unmoved body by
    // plain equality.
    b.syncedX = p.x;
    b.syncedY = p.y;
    b.syncedAngle = def.angle;
    b.z = p.z;
    rb->body_ = b.body;
    rb->bodySlot_ = b.index;
    // Needs bodySlot_ set, since it finds the record through it. BuildFixtures applies the mass
    // for each collider claimed; the ApplyMass call after it covers a body that got none.
    ClaimColliders(rb);
    ApplyMass(b);
}

void PhysicsWorld::DestroyBody(RigidBody2D* rb) {
    if (!rb->body_) return;
    BodyRecord& b = bodies_[rb->bodySlot_];
    // ReattachColliders picks up just the colliders without a slot, so this is what lets them find
    // a new body afterwards.
    for (FixtureRecord* f : b.fixtures) f->collider->fixtureSlot_ = kNoSlot;
    // Box2D ends the body's contacts here; the recorder still resolves the fixtures while it does.
    world_->DestroyBody(b.body);
    // Must follow the Box2D call, since RecordOf needs live records, and precede ReleaseBody,
    // which empties this list.
    for (FixtureRecord* f : b.fixtures) ReleaseFixture(*f);
    ReleaseBody(b);
    rb->body_ = nullptr;
    rb->bodySlot_ = kNoSlot;
    // CreateBody starts a body from these fields, so a body made again from this component begins
    // at rest unless new values are set in between.
    rb->velocity_ = {};
    rb->angularVelocity_ = 0.0f;
}

void PhysicsWorld::ClaimColliders(RigidBody2D* rb) {
    for (Collider2D* c : rb->sceneObject()->GetComponentsInChildren<Collider2D>()) {
        if (!c->isActiveAndEnabled()) continue;
        // The search goes up from the collider, so one below a nested RigidBody2D belongs to that
        // body and is left alone.
        if (c->sceneObject()->GetComponentInParent<RigidBody2D>() != rb) continue;
        if (c->fixtureSlot_ != kNoSlot) {
            // Already attached to this body; building again would give the collider a second set
            // of fixtures.
            if (fixtures_[c->fixtureSlot_].body->rigidbody == rb) continue;
            DetachCollider(c);  // from its own static body or a farther RigidBody2D
        }
        BuildFixtures(bodies_[rb->bodySlot_], c);
    }
}

// AttachCollider picks the body, so a collider may join a RigidBody2D higher up or get a static
// body of its own.
void PhysicsWorld::ReattachColliders(SceneObject* root) {
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->fixtureSlot_ == kNoSlot) AttachCollider(c);
}

void PhysicsWorld::ApplyMass(BodyRecord& b) {
    if (b.rigidbody) b.rigidbody->ApplyMass();
}

// ---- Colliders

void PhysicsWorld::AttachCollider(Collider2D* c) {
    // Makes attaching twice harmless. A caller that wants fresh fixtures has to detach first.
    if (c->fixtureSlot_ != kNoSlot) return;
    if (RigidBody2D* rb = c->sceneObject()->GetComponentInParent<RigidBody2D>()) {
        // A RigidBody2D without a body yet takes the collider when it makes one.
        if (rb->body_) BuildFixtures(bodies_[rb->bodySlot_], c);
        return;
    }
    Vector3 p;
    float angle;
    if (!ReadPose(c->transform(), p, angle)) {
        Log::Error(
            FormatText("Collider on '{0}': the position is not a number; it is placed at 0,0", c->name()));
        p = {};
        angle = 0.0f;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = angle;
    BodyRecord& b = NewBody(c->sceneObject());
    // Marks the body as belonging to this collider, so DetachCollider removes the whole body and
    // not just its fixtures.
    b.implicitOwner = c;
    b.body = world_->CreateBody(&def);
    b.placementKey = PlacementKey(b.object);
    b.syncedX = p.x;
    b.syncedY = p.y;
    b.syncedAngle = def.angle;
    b.z = p.z;
    BuildFixtures(b, c);
}

void PhysicsWorld::BuildFixtures(BodyRecord& b, Collider2D* c) {
    SceneObject* object = c->sceneObject();
    if (!LayerMask::IsValid(object->layer))
        Log::Warning(FormatText("Collider on '{0}': layer {1} is not 0..31; it collides as layer 0",
                                object->name, object->layer));
    const Transform* bt = b.object->transform();
    FixtureRecord& f = NewFixture();
    f.collider = c;
    f.object = object;
    f.body = &b;
    f.layer = LayerIndex(object->layer);
    // A collider on the body's own object needs no key of its own, because the body's key already
    // covers that object.
    f.placementKey = object != b.object ? PlacementKey(object) : 0;
    // The shape is measured against the object's transform, not the b2Body's pose, and
    // RefreshShape uses the same reference, so the two results can be compared. With the body at
    // (3, 0) and unrotated, a world point (5, 1) becomes (2, 1).
    f.local = FixtureBuilder::ToBodyFrame(c->WorldGeometry(), bt->position().XY(), bt->rotation());
    FixtureBuilder::Build(b.body, *c, f.local, FixtureTag<uintptr_t>::Encode(f.index), f.fixtures);
    b.fixtures.push_back(&f);
    NoteFixtures(b);
    c->fixtureSlot_ = f.index;
    ApplyMass(b);
    // The solver skips sleeping bodies, so one that was asleep has to be woken to react to its new
    // shape.
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
    if (c->fixtureSlot_ == kNoSlot) return;
    FixtureRecord& f = fixtures_[c->fixtureSlot_];
    BodyRecord& b = *f.body;
    // f and b were fetched first because this clears the index that leads to them. The record
    // itself stays live until Box2D has ended the contacts.
    c->fixtureSlot_ = kNoSlot;
    if (b.implicitOwner == c) {
        world_->DestroyBody(b.body);
        ReleaseFixture(f);
        ReleaseBody(b);
        return;
    }
    // Each call may end contacts, and the recorder then looks the fixture up, so f keeps its full
    // list until ReleaseFixture below.
    for (b2Fixture* fixture : f.fixtures) b.body->DestroyFixture(fixture);
    b.fixtures.erase(std::find(b.fixtures.begin(), b.fixtures.end(), &f));
    NoteFixtures(b);
    ReleaseFixture(f);
    ApplyMass(b);
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
}

void PhysicsWorld::RefreshCollider(Collider2D* c, bool rebuild) {
    if (c->fixtureSlot_ == kNoSlot) return;
    if (rebuild) {
        // AttachCollider does nothing while the collider still has a slot, so the order matters.
        // Going through it also chooses the body anew.
        DetachCollider(c);
        AttachCollider(c);
        return;
    }
    RefreshShape(fixtures_[c->fixtureSlot_]);
}

void PhysicsWorld::RefreshShape(FixtureRecord& f) {
    BodyRecord& b = *f.body;
    Collider2D* c = f.collider;
    const Transform* bt = b.object->transform();
    ColliderGeometry local =
        FixtureBuilder::ToBodyFrame(c->WorldGeometry(), bt->position().XY(), bt->rotation());
    // The usual way out for a body that was moved or turned without being rescaled: its transform
    // changed, but the shape in its own frame did not.
    if (FixtureBuilder::SameShape(local, f.local)) return;
    if (!FixtureBuilder::Reshape(f.fixtures, local)) {
        // Detaching releases f, and b too when it is an implicit body, and the attach may reuse
        // those slots at once. Neither reference may be used after this point, hence the return.
        DetachCollider(c);
        AttachCollider(c);
        return;
    }
    f.local = std::move(local);
    ApplyMass(b);
    // Re-placing the body at its own pose refreshes the fixtures' broad-phase boxes; contacts stay.
    b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
}

void PhysicsWorld::RefreshMaterial(Collider2D* c) {
    if (c->fixtureSlot_ == kNoSlot) return;
    FixtureRecord& f = fixtures_[c->fixtureSlot_];
    b2Body* body = f.body->body;
    for (b2Fixture* fixture : f.fixtures) {
        fixture->SetFriction(FixtureBuilder::SurfaceValue(c->material().friction));
        fixture->SetRestitution(FixtureBuilder::SurfaceValue(c->material().bounciness));
        // In Box2D a new density does not change the body's mass by itself; the ApplyMass call at
        // the end brings it up to date.
        fixture->SetDensity(FixtureBuilder::SurfaceValue(c->density()));
    }
    // Contacts mix their surface values when they begin; existing ones take the new values now.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        bool ours =
            std::find(f.fixtures.begin(), f.fixtures.end(), contact->GetFixtureA()) != f.fixtures.end() ||
            std::find(f.fixtures.begin(), f.fixtures.end(), contact->GetFixtureB()) != f.fixtures.end();
        // The body's contact list also holds contacts of its other colliders, whose surface did
        // not change.
        if (!ours) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
    ApplyMass(*f.body);
}

// ---- Stepping

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(dt > 0.0f)) return;
    world_->SetGravity(b2Vec2(settings.gravity.x, settings.gravity.y));
    world_->SetAllowSleeping(settings.allowSleep);
    // Has to come before the solver, so that it works from where objects were placed since the
    // last step.
    SyncTransforms();
    // Settings of zero or less are raised to one pass.
    world_->Step(dt, std::max(settings.velocityIterations, 1), std::max(settings.positionIterations, 1));
    WriteBack();
}

int PhysicsWorld::ContactCount() const {
    return world_->GetContactCount();
}

void PhysicsWorld::SyncTransforms() {
    if (Transform::hierarchyStamp() != cachedStamp_) RefreshPlacementCache();
    // The walk moves no transform, so a parent's key holds throughout.
    KeyMemo memo;
    for (BodyRecord* b : activeBodies_) {
        uint64_t key = BodyKey(*b, memo);
        bool moved = key != b->placementKey;
        Vector3 p;
        float angle;
        // The pose is read just for bodies whose key changed, so p and angle hold nothing usable
        // unless `moved` is true.
        if (moved && !ReadPose(b->transform, p, angle)) {
            // Left where it was; said once until a good pose comes.
            if (!b->reportedBadPose)
                Log::Error(
                    FormatText("'{0}' was moved to a position that is not a number; its body stays put",
                               b->object->name));
            b->reportedBadPose = true;
            // Storing the key of a bad pose keeps later syncs from reading it again. Clearing
            // `moved` then leaves both the pose and the shapes on the body's own object as they
            // were.
            b->placementKey = key;
            moved = false;
        }
        if (moved) {
            b->placementKey = key;
            b->reportedBadPose = false;
            b->z = p.z;
            b2Vec2 current = b->body->GetPosition();
            float currentAngle = b->body->GetAngle();
            // A body at 0.5 rad whose transform reads back as 0.5000003 keeps 0.5, so rounding
            // alone does not count as a turn.
            if (std::fabs(angle - currentAngle) <= kAngleTolerance) angle = currentAngle;
            // The key also changes on a rescale or a move along z. Comparing the pose keeps such
            // changes from teleporting and waking the body.
            if (p.x != current.x || p.y != current.y || angle != currentAngle) {
                b->body->SetTransform(b2Vec2(p.x, p.y), angle);
                // SetTransform does not wake a sleeping body, which would otherwise hang where it
                // was put.
                if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
            }
            b->syncedX = p.x;
            b->syncedY = p.y;
            b->syncedAngle = angle;
        }
        // One fixture on the body's own object: the same checks without a walk of the list.
        if (FixtureRecord* f = b->sole) {
            int layer = LayerIndex(b->object->layer);
            if (layer != b->soleLayer) {
                b->soleLayer = f->layer = layer;
                // Existing contacts were filtered by the old layer, so Box2D must be told to ask
                // again.
                for (b2Fixture* fixture : f->fixtures) fixture->Refilter();
            }
            if (moved) dirtyShapes_.push_back(f->collider);  // a rescale changes the key too
            continue;
        }
        for (FixtureRecord* f : b->fixtures) {
            SceneObject* object = f->object;
            bool reshape = moved;  // a rescale changes the key too
            // A child object can move relative to the body while the body stays still, so its
            // chain is checked separately. Such a move changes the shape in the body's frame, not
            // the body's pose.
            if (object != b->object) {
                uint64_t childKey = PlacementKey(object, memo);
                if (childKey != f->placementKey) {
                    f->placementKey = childKey;
                    reshape = true;
                }
            }
            // Layers are plain fields; a change shows here.
            int layer = LayerIndex(object->layer);
            if (layer != f->layer) {
                f->layer = layer;
                for (b2Fixture* fixture : f->fixtures) fixture->Refilter();
            }
            if (reshape) dirtyShapes_.push_back(f->collider);
        }
    }
    // Reshaping may rebuild fixtures and bodies, so it waits until the walk is over.
    for (size_t i = 0; i < dirtyShapes_.size(); ++i) {
        // The queue holds colliders rather than records because a rebuild releases records. The
        // slot is looked up afresh, and a collider that has lost its slot is skipped.
        Collider2D* c = dirtyShapes_[i];
        if (c->fixtureSlot_ != kNoSlot) RefreshShape(fixtures_[c->fixtureSlot_]);
    }
    dirtyShapes_.clear();
}

void PhysicsWorld::WriteBack() {
    if (Transform::hierarchyStamp() != cachedStamp_) RefreshPlacementCache();
    KeyMemo memo;
    // The world placement of the last parent written under, while it holds.
    const Transform* under = nullptr;
    Transform::Placement underWorld{};
    for (BodyRecord* b : activeBodies_) {
        b2Body* body = b->body;
        // Box2D moves neither static nor disabled bodies, so there is nothing to write.
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        // A sleeping body has not moved since it was last written; neither has a resting kinematic one.
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        // Exact comparison works because the synced values are copies of what the body was given
        // or last reported.
        if (p.x == b->syncedX && p.y == b->syncedY && angle == b->syncedAngle) continue;
        SceneObject* moved = b->object;
        Transform* t = b->transform;
        if (b->parent) {
            const Transform* parent = b->parent->transform();
            if (parent != under) {
                // Bodies in a row under one parent share this placement instead of computing it
                // again for each.
                under = parent;
                underWorld = parent->WorldPlacement();
            }
            t->SetPositionUnder(underWorld, {p.x, p.y, b->z});
            // Leaving an unchanged angle alone spares the transform's rotation a needless trip
            // through radians and degrees.
            if (angle != b->syncedAngle) t->SetRotationUnder(underWorld, angle * kRad2Deg);
        } else {
            t->SetPosition({p.x, p.y, b->z});
            if (angle != b->syncedAngle) t->SetRotation(angle * kRad2Deg);
        }
        // A body that holds the parent whose placement or key is kept (a body on a body) has just changed
        // them. Its own parent (which `under` is, when it has one) is no descendant of it.
        bool memoAtRisk = memo.valid && memo.parent && memo.parent != b->parent;
        bool underAtRisk = under && !b->parent;
        // The child count is a cheap first test: an object without children cannot be an ancestor
        // of the kept parent, so the walk up the tree is skipped.
        if ((memoAtRisk || underAtRisk) && moved->childCount() > 0) {
            if (memoAtRisk && memo.parent->IsChildOf(moved)) memo.valid = false;
            if (underAtRisk && under->sceneObject()->IsChildOf(moved)) under = nullptr;
        }
        b->syncedX = p.x;
        b->syncedY = p.y;
        b->syncedAngle = angle;
        // Taken after the transform was written and outdated memos were dropped, so the next sync
        // does not mistake this write for a move made by someone else.
        b->placementKey = BodyKey(*b, memo);
        if (b->sole) continue;
        // The key of a child object's collider also folds in the body's object, so the write above
        // changed it. Without a new one, the next sync would queue each such collider for a shape
        // check.
        for (FixtureRecord* f : b->fixtures)
            if (f->object != moved) f->placementKey = PlacementKey(f->object, memo);
    }
}

// ---- Reports

bool PhysicsWorld::SideLive(uint64_t fixtureId) {
    FixtureRecord* f = ResolveFixture(fixtureId);
    return f && f->body->body->IsEnabled();
}

void PhysicsWorld::DeliverReports() {
    // A call from inside a handler returns at once; the loop already running reads the queue's
    // size on each turn and reaches the new reports.
    if (delivering_) return;
    delivering_ = true;
    // Handlers may end contacts (by disabling bodies); those reports join the queue and go out in this pass.
    for (size_t i = 0; i < recorder_->reports.size(); ++i) {
        // Moved out of the queue because handlers can add reports to it while this one is still
        // being delivered.
        ContactReport report = std::move(recorder_->reports[i]);
        Deliver(report, true);
        Deliver(report, false);
    }
    recorder_->reports.clear();
    hearers_.clear();
    delivering_ = false;
}

void PhysicsWorld::DeliverLateReports() {
    if (!delivering_ && !world_->IsLocked() && !recorder_->reports.empty()) DeliverReports();
}

void PhysicsWorld::Deliver(const ContactReport& r, bool sideA) {
    uint64_t selfId = sideA ? r.fixtureA : r.fixtureB;
    if (!SideLive(selfId)) return;
    Collider2D* self = (sideA ? r.colliderA : r.colliderB).Get();
    Collider2D* other = (sideA ? r.colliderB : r.colliderA).Get();
    // A report needs both colliders, so if either is gone this side hears nothing, not even the
    // end of the contact.
    if (!self || !other) return;

    Contact2D contact;
    // Trigger handlers receive just the other collider, so the contact is left unfilled for them.
    if (!r.trigger) {
        contact.collider = self;
        contact.otherCollider = other;
        contact.rigidbody = sideA ? r.rigidbodyA : r.rigidbodyB;
        contact.otherRigidbody = sideA ? r.rigidbodyB : r.rigidbodyA;
        contact.pointCount = r.pointCount;
        contact.points[0] = r.points[0];
        contact.points[1] = r.points[1];
        contact.point = r.points[0];
        // The two sides get opposite normals, and the velocity is the other side's minus their
        // own. If A moves at (2, 0) and B stands still, A is told (-2, 0) and B (2, 0).
        contact.normal = sideA ? -r.normal : r.normal;
        contact.relativeVelocity = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
    }

    // The body's object hears it, and the collider's own object when that is a different one.
    Ref<SceneObject> targets[2] = {ResolveFixture(selfId)->body->object, self->sceneObject()};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    // One list can serve each delivery because delivering_ keeps Deliver from being entered again
    // from a handler.
    std::vector<Ref<Component>>& components = hearers_;
    for (auto& target : targets) {
        SceneObject* object = target.Get();
        // The target may have been destroyed by a handler that ran for the first one.
        if (!object) continue;
        components.clear();
        // Working from a copy lets handlers add or remove components without upsetting the loop. A
        // component added meanwhile does not hear this report on the same object.
        for (auto& owned : object->components()) components.emplace_back(owned.get());
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // An earlier handler may have disabled or destroyed this side (or the other collider).
            if (!SideLive(selfId)) return;
            // Returning, rather than skipping one component, ends this side's delivery for both
            // target objects.
            if (!(sideA ? r.colliderB : r.colliderA)) return;
            if (r.trigger) {
                if (r.begin) {
                    c->OnTriggerEnter(other);
                } else {
                    c->OnTriggerExit(other);
                }
            } else if (r.begin) {
                c->OnContactBegin(contact);
            } else {
                c->OnContactEnd(contact);
            }
        }
    }
}

}  // namespace Ombrix::Engine
