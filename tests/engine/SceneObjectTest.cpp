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
