/*
 * Checks the rule that one copy of a singleton component is registered at a time, for both
 * singleton bases and for DontDestroy. Copies are built with a probe on a child object, and the
 * shared counters `wakes` and `enables` show whether anything on or under a rejected copy came to
 * life. Further tests destroy the registered copy, look one up that did not register itself, and
 * reload a scene whose root persists. Destruction is marked at once but completed in a frame, so
 * the tests check on both sides of Frames(1).
 */
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "frame/DontDestroy.h"
#include "frame/SingletonComponent.h"
#include "ui/stack/SingletonUI.h"

using namespace Ombrix;
using namespace Ombrix::Engine;

namespace {

// Globals, because components of several types add to them; the fixtures set them back to zero
// before each test that reads them.
int wakes = 0;
int enables = 0;

// Counts what wakes on and under a copy.
class Probe : public Component {
public:
    void Awake() override { ++wakes; }
    void OnEnable() override { ++enables; }
};

class Manager : public SingletonComponent<Manager> {
public:
    // Overrides OnEnable and leaves Awake alone, since the base registers the instance there; Lazy
    // below replaces Awake to switch that off.
    void OnEnable() override { ++enables; }
};

class Screen : public UIManager::SingletonUI<Screen> {
public:
    void OnEnable() override { ++enables; }
};

// Does not register itself when created, so only a lookup can find it.
class Lazy : public SingletonComponent<Lazy> {
public:
    void Awake() override {}
};

// Runs the same tests once for each type in Bases. The base class depends on T, so test bodies
// must reach its members through `this->`.
template <class T>
class SingletonBaseTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wakes = enables = 0;
    }
    // A copy built the way scenes and prefabs build: a child with a probe under the singleton's object.
    SceneObject* Build(const std::string& name) {
        Prefab prefab{name, [](SceneObject& o) {
                          o.AddComponent<T>();
                          SceneObject::Create("child", o.transform())->AddComponent<Probe>();
                      }};
        return Instantiate(prefab);
    }
};

using Bases = ::testing::Types<Manager, Screen>;
TYPED_TEST_SUITE(SingletonBaseTest, Bases);

}  // namespace

TYPED_TEST(SingletonBaseTest, SecondCopyDestroysItsWholeObjectAndTheFirstStays) {
    SceneObject* first = this->Build("first");
    TypeParam* registered = first->GetComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance(), registered);
    EXPECT_EQ(wakes, 1);
    // One from the singleton itself and one from the probe on its child; only the probe adds to
    // `wakes`, hence 1 there.
    EXPECT_EQ(enables, 2);

    // Ref turns false once its object is gone, so both objects can still be asked about after the
    // frame that removes them, where a raw pointer would dangle.
    Ref<SceneObject> second(this->Build("second"));
    Ref<SceneObject> secondChild(second->child(0));
    EXPECT_TRUE(second->IsDestroyed());
    // Nothing on or under the copy woke or was enabled.
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(enables, 2);
    this->Frames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondChild);
    EXPECT_TRUE(TypeParam::IsInstanceValid());
    EXPECT_EQ(TypeParam::Instance(), registered);
    // Rejecting a copy is an ordinary event and logs nothing.
    EXPECT_TRUE(this->logs.empty());
}

TYPED_TEST(SingletonBaseTest, DestroyedInstanceIsInvalidAndTheNextCopyRegisters) {
    SceneObject* first = this->Build("first");
    EXPECT_TRUE(TypeParam::IsInstanceValid());
    SceneObject::Destroy(first);
    EXPECT_FALSE(TypeParam::IsInstanceValid());  // at once, before the object goes
    this->Frames(1);
    EXPECT_FALSE(TypeParam::IsInstanceValid());
    SceneObject* next = this->Build("next");
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_EQ(TypeParam::Instance(), next->template GetComponent<TypeParam>());
}

TYPED_TEST(SingletonBaseTest, ComponentDestroyedAloneIsNoLongerValid) {
    SceneObject* first = this->Build("first");
    // Destroys only the component; its object stays, so validity must follow the component and not
    // the object.
    Component::Destroy(first->GetComponent<TypeParam>());
    EXPECT_FALSE(TypeParam::IsInstanceValid());
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

class SingletonLookupTest : public TestSupport::EngineTest {};

TEST_F(SingletonLookupTest, InstanceSearchesLoggingTheTypeNameWhenNoneExists) {
    EXPECT_FALSE(Lazy::IsInstanceValid());
    EXPECT_EQ(Lazy::Instance(), nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, LogLevel::Error);
    EXPECT_EQ(logs[0].text, "Lazyis Null");

    // An inactive one is not found.
    SceneObject* hidden = SceneObject::Create("hidden");
    // Its Awake is empty, so this copy is not registered before it is hidden, and the lookup has
    // to pass over it.
    hidden->AddComponent<Lazy>();
    hidden->SetActive(false);
    EXPECT_EQ(Lazy::Instance(), nullptr);

    Lazy* a = SceneObject::Create("a")->AddComponent<Lazy>();
    EXPECT_FALSE(Lazy::IsInstanceValid());  // never searches
    // The lookup stores what it finds, which is why IsInstanceValid changes from false to true
    // around this call.
    EXPECT_EQ(Lazy::Instance(), a);
    EXPECT_TRUE(Lazy::IsInstanceValid());

    SceneObject::Destroy(a->sceneObject());
    Frames(1);
    Lazy* b = SceneObject::Create("b")->AddComponent<Lazy>();
    EXPECT_EQ(Lazy::Instance(), b);  // searched again, replacing the destroyed one
}

namespace {
class DontDestroyTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wakes = enables = 0;
        // Two roots with different fates: "DontDestroy" moves to the persistent scene with
        // "Managers" under it, while "Board" stays in the loaded scene and is replaced with it.
        SceneManager::Register("DontDestroyTest", [](Scene& scene) {
            SceneObject* root = SceneObject::Create("DontDestroy", &scene);
            root->AddComponent<DontDestroy>();
            SceneObject::Create("Managers", root->transform())->AddComponent<Probe>();
            SceneObject::Create("Board", &scene);
        });
    }
};
}  // namespace

TEST_F(DontDestroyTest, RootSurvivesSceneChangesAndItsCopyGoesWithEverythingUnderIt) {
    SceneManager::LoadScene("DontDestroyTest");
    DontDestroy* root = DontDestroy::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->sceneObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(wakes, 1);

    Scene* again = SceneManager::LoadScene("DontDestroyTest");
    // Lets the rejected copy really go, so that the counts below see only what is left.
    Frames(1);
    EXPECT_EQ(DontDestroy::Instance(), root);
    EXPECT_EQ(root->sceneObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(wakes, 1);  // the copy's managers never woke
    EXPECT_EQ(SceneManager::FindObjectsOfType<DontDestroy>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Probe>(true).size(), 1u);
    // Only "Board" remains: the second "DontDestroy" root went together with its "Managers" child.
    ASSERT_EQ(again->rootCount(), 1u);
    EXPECT_EQ(again->root(0)->name, "Board");
}
