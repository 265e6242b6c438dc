#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;

namespace {
std::vector<std::string> journal;

class Probe : public Component {
public:
    std::string id;
    explicit Probe(std::string name) : id(std::move(name)) {}
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
    int updates = 0;
};

class SceneObjectTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};
}  // namespace

TEST_F(SceneObjectTest, LifecycleRunsInOrderAndOnce) {
    SceneObject* o = SceneObject::Create("a");
    auto* p = o->AddComponent<Probe>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(p->updates, 2);
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    SceneObject::Destroy(o);
    EXPECT_EQ(journal.back(), "a.OnEnable");  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable",
                                                 "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneObjectTest, ActivationReachesOnlyActiveChildren) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* on = SceneObject::Create("on", parent->transform());
    SceneObject* off = SceneObject::Create("off", parent->transform());
    off->SetActive(false);
    on->AddComponent<Probe>("on");
    off->AddComponent<Probe>("off");
    parent->SetActive(false);
    EXPECT_FALSE(on->activeInHierarchy());
    EXPECT_TRUE(on->activeSelf());
    parent->SetActive(true);
    EXPECT_TRUE(on->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());
    // The inactive child never woke.
    EXPECT_EQ(journal, (std::vector<std::string>{"on.Awake", "on.OnEnable", "on.OnDisable", "on.OnEnable"}));
}

TEST_F(SceneObjectTest, WorldPlacementFollowsParent) {
    SceneObject* parent = SceneObject::Create("p");
    parent->transform()->SetLocalPosition({1, 2});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0});
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, 4.0f, 1e-5f);
    child->transform()->SetPosition({5, 5});
    EXPECT_NEAR(child->transform()->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->position().y, 5.0f, 1e-5f);
    // Re-parenting keeps the world placement.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->localPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->localScale().x, 2.0f, 1e-5f);
}

TEST_F(SceneObjectTest, RefReadsNullAfterDestruction) {
    SceneObject* o = SceneObject::Create("a");
    auto* p = o->AddComponent<Probe>("a");
    Ref<Probe> ref(p);
    Ref<SceneObject> objRef(o);
    SceneObject::Destroy(o);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
}

TEST_F(SceneObjectTest, BatchDefersAwakeUntilBuilt) {
    SceneObject* o = nullptr;
    {
        ActivationBatch batch;
        o = SceneObject::Create("a");
        o->AddComponent<Probe>("a");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    EXPECT_NE(o, nullptr);
}

TEST_F(SceneObjectTest, BackgroundLoadWaitsForActivation) {
    SceneManager::Register("Next", [](Scene&) { SceneObject::Create("made")->AddComponent<Probe>("n"); });
    auto op = SceneManager::LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(journal.empty());
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveScene()->name, "Next");
    EXPECT_NE(SceneManager::FindFirstObjectOfType<Probe>(), nullptr);
}

TEST_F(SceneObjectTest, PersistentObjectsSurviveSceneChanges) {
    SceneManager::Register("Other", [](Scene&) {});
    SceneObject* keep = SceneObject::Create("keep");
    keep->AddComponent<Probe>("keep");
    SceneObject::DontDestroyOnLoad(keep);
    SceneObject* drop = SceneObject::Create("drop");
    Ref<SceneObject> keepRef(keep), dropRef(drop);
    SceneManager::LoadScene("Other");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
}

namespace {
struct HookCounts {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
};

class PublicHooks : public Component {
public:
    HookCounts counts;
    void Update() override { ++counts.updates; }
    void LateUpdate() override { ++counts.lateUpdates; }
    void FixedUpdate() override { ++counts.fixedUpdates; }
};

class HiddenHooks : public Component {
public:
    HookCounts counts;

protected:
    void Update() override { ++counts.updates; }
    void FixedUpdate() override { ++counts.fixedUpdates; }

private:
    void LateUpdate() override { ++counts.lateUpdates; }
};

class InheritedHooks : public HiddenHooks {};
class NoHooks : public Component {};

static_assert(detail::HooksOf<NoHooks>() == 0);
static_assert(detail::HooksOf<PublicHooks>() == Component::kAllHooks);
static_assert(detail::HooksOf<HiddenHooks>() == Component::kAllHooks);
static_assert(detail::HooksOf<InheritedHooks>() == Component::kAllHooks);
}  // namespace

// The frame loop calls only the hooks a type overrides: however it declares them, and wherever in its
// ancestry; components going away leave the others' calls as they were.
TEST_F(SceneObjectTest, EveryOverriddenHookRunsAndRemovalsKeepTheRest) {
    SceneObject* o = SceneObject::Create("hooks");
    o->AddComponent<NoHooks>();
    auto* a = o->AddComponent<PublicHooks>();
    auto* b = o->AddComponent<HiddenHooks>();
    auto* c = o->AddComponent<InheritedHooks>();
    auto* d = o->AddComponent<PublicHooks>();
    Frames(6);
    EXPECT_GE(a->counts.fixedUpdates, 4);  // a fixed step every 0.02 s of the 0.1 s
    for (const HookCounts* n : {&a->counts, &b->counts, &c->counts, &d->counts}) {
        EXPECT_EQ(n->updates, 6);
        EXPECT_EQ(n->lateUpdates, 6);
        EXPECT_EQ(n->fixedUpdates, a->counts.fixedUpdates);
    }

    // Destroyed ones stop; the lists are compacted at the end of the frame, and a later removal still takes
    // the right one out.
    Component::Destroy(b);
    Frames(1);
    a->counts = c->counts = {};
    Component::Destroy(d);
    Frames(6);
    EXPECT_EQ(a->counts.updates, 6);
    EXPECT_GE(a->counts.fixedUpdates, 4);
    EXPECT_EQ(c->counts.updates, 6);
    EXPECT_EQ(c->counts.lateUpdates, 6);
    EXPECT_EQ(o->components().size(), 3u);
}

// Chains of turned and unevenly scaled parents: points go through each parent in turn, the plane map of a
// transform places points as TransformPoint does, and InverseTransformPoint undoes it.
TEST_F(SceneObjectTest, DeepChainsPlacePointsThroughEveryParent) {
    SceneObject* top = SceneObject::Create("top");
    top->transform()->SetLocalPosition({3, -1, 0});
    top->transform()->SetLocalRotation(30);
    SceneObject* mid = SceneObject::Create("mid", top->transform());
    mid->transform()->SetLocalPosition({1, 2, 0});
    mid->transform()->SetLocalScale({2, 0.5f, 1});
    SceneObject* low = SceneObject::Create("low", mid->transform());
    low->transform()->SetLocalPosition({-1, 4, 0});
    low->transform()->SetLocalRotation(-75);
    SceneObject* leaf = SceneObject::Create("leaf", low->transform());
    leaf->transform()->SetLocalPosition({0.5f, 0.25f, 0});
    leaf->transform()->SetLocalScale({1.5f, 1.5f, 1});

    // By hand: each parent scales, turns, then moves the child's local position.
    Vector2 midAt = Vector2{3, -1} + Vector2{1, 2}.Rotated(30);
    Vector2 lowAt = midAt + Vector2{2 * -1.0f, 0.5f * 4}.Rotated(30);
    Vector2 leafAt = lowAt + Vector2{2 * 0.5f, 0.5f * 0.25f}.Rotated(-45);
    Transform* t = leaf->transform();
    EXPECT_NEAR(low->transform()->position().x, lowAt.x, 1e-5f);
    EXPECT_NEAR(t->position().x, leafAt.x, 1e-5f);
    EXPECT_NEAR(t->position().y, leafAt.y, 1e-5f);
    EXPECT_NEAR(t->rotation(), 30.0f - 75.0f, 1e-5f);
    EXPECT_NEAR(t->lossyScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(t->lossyScale().y, 0.75f, 1e-5f);

    Affine2D map = t->LocalToWorld2D();
    for (Vector2 p : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{-2.5f, 3}}) {
        Vector3 expected = t->TransformPoint({p.x, p.y, 0});
        Vector2 mapped = map.Apply(p);
        EXPECT_NEAR(mapped.x, expected.x, 1e-4f);
        EXPECT_NEAR(mapped.y, expected.y, 1e-4f);
        Vector3 back = t->InverseTransformPoint(expected);
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }

    // Moving the leaf to a world point lands it there.
    t->SetPosition({7, 7, 0});
    EXPECT_NEAR(t->position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(t->position().y, 7.0f, 1e-4f);
}

namespace {
// Writes its name to the journal on each update, then does what it was told.
class Walker : public Component {
public:
    std::string id;
    std::function<void()> then;
    explicit Walker(std::string name) : id(std::move(name)) {}
    void Update() override {
        journal.push_back(id);
        if (then) then();
    }
};
}  // namespace

// Updates go in creation order however the components were switched back on; a switch made by an update in
// the same walk counts for those still to come (switched on: called, off: not), not for those already done.
TEST_F(SceneObjectTest, UpdatesKeepCreationOrderThroughSwitchesBeforeAndDuringTheWalk) {
    std::vector<Walker*> w;
    for (const char* id : {"a", "b", "c", "d", "e"})
        w.push_back(SceneObject::Create(id)->AddComponent<Walker>(id));
    Frames(1);
    auto walk = [&] {
        journal.clear();
        Frames(1);
        return journal;
    };
    using Journal = std::vector<std::string>;

    // Off and on again in another order, by component and by object.
    w[2]->SetEnabled(false);
    w[1]->sceneObject()->SetActive(false);
    w[0]->SetEnabled(false);
    w[2]->SetEnabled(true);
    w[1]->sceneObject()->SetActive(true);
    w[0]->SetEnabled(true);
    EXPECT_EQ(walk(), (Journal{"a", "b", "c", "d", "e"}));

    w[3]->SetEnabled(false);
    EXPECT_EQ(walk(), (Journal{"a", "b", "c", "e"}));
    w[1]->then = [&] {
        w[3]->SetEnabled(true);
        w[2]->sceneObject()->SetActive(false);
        w[0]->SetEnabled(false);
    };
    w[4]->then = [&] {
        w[0]->SetEnabled(true);
        w[1]->sceneObject()->SetActive(false);
    };
    EXPECT_EQ(walk(), (Journal{"a", "b", "d", "e"}));
    w[4]->then = nullptr;
    EXPECT_EQ(walk(), (Journal{"a", "d", "e"}));
}
