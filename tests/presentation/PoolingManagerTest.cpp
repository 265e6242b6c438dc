/*
 * Takes copies out of a PoolingManager, sends them back in different ways and checks its two
 * records. ListObj keeps the copies made for a kind, while DisPoolers keeps the idle ones, with a
 * queue per variant. GetObject takes a usable copy from the queue or makes a new one, and a copy
 * is queued again when it goes inactive, by its own Disable or through an ancestor. The tests
 * check that a copy is never queued twice and that unusable entries are dropped.
 */
#include <set>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/core/Time.h"

using namespace PoolTest;

namespace {

class PoolingManagerTest : public PoolFixture {
protected:
    // The assets hold pointers to these prefabs, so they live in the fixture rather than in the
    // helper functions. The built-in turns differ, which lets a test tell a prefab's own rotation
    // from a requested one.
    Prefab apple = Template("Apple", 30.0f);
    Prefab pear = Template("Pear");
    Prefab knife = Template("Knife", -15.0f);

    // Fruit0 with two variants and 3 copies each, Knife with 2; a second Fruit0 entry that must be ignored.
    PoolingManager* Standard(Vector3 at = Vector3::Zero()) {
        return MakeManager(Asset({{"Fruit0", ePrefabPool::Fruit0, {&apple, &pear}, 3},
                                  {"Knife", ePrefabPool::Knife, {&knife}, 2},
                                  {"Fruit0", ePrefabPool::Fruit0, {&knife}, 5}}),
                           at);
    }
    // A single-variant kind with no pre-warmed copies.
    PoolingManager* Lean() { return MakeManager(Asset({{"Fruit1", ePrefabPool::Fruit1, {&apple}, 0}})); }
};

}  // namespace

TEST_F(PoolingManagerTest, PrewarmMakesAmountCopiesPerVariantAndLeavesThemIdle) {
    // The manager stands away from the origin so that the check on the holder's world position
    // means something.
    PoolingManager* m = Standard({4, -2});
    EXPECT_EQ(Made(m, ePrefabPool::Fruit0), 6u);
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit0, 0), 3u);
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit0, 1), 3u);
    EXPECT_EQ(Made(m, ePrefabPool::Knife), 2u);
    EXPECT_EQ(Idle(m, ePrefabPool::Knife), 2u);

    // Holders in registration order, under the manager, at the world origin.
    SceneObject* root = m->sceneObject();
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->child(0)->name, "Fruit0Parent");
    EXPECT_EQ(root->child(1)->name, "KnifeParent");
    EXPECT_EQ(root->child(0)->transform()->position(), Vector3::Zero());

    std::set<std::string> names;
    for (auto& ref : m->ListObj[ePrefabPool::Fruit0]) {
        BasePooling* item = ref.Get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsInPool());
        EXPECT_FALSE(item->sceneObject()->activeSelf());
        EXPECT_EQ(item->sceneObject()->parent(), root->child(0));
        EXPECT_EQ(item->poolNameString, "Fruit0");
        EXPECT_EQ(static_cast<Counted*>(item)->inits, 1);  // each handed out once while warming
        EXPECT_EQ(static_cast<Counted*>(item)->lastArgs, 0u);
        // The set folds the six copies into one string per prefab and index. Had the second Fruit0
        // entry been taken, a Knife name would appear here.
        names.insert(item->sceneObject()->name + std::to_string(item->index));
    }
    EXPECT_EQ(names, (std::set<std::string>{"Apple0", "Pear1"}));  // the later Fruit0 entry was ignored
    EXPECT_TRUE(logs.empty());
}

TEST_F(PoolingManagerTest, HandOutPlacesScalesAndTurnsTheCopy) {
    PoolingManager* m = Standard();
    SceneObject* parent = SceneObject::Create("Board");
    parent->transform()->SetPosition({5, 5});
    parent->transform()->SetLocalRotation(90.0f);
    struct Case {
        const char* name;
        Vector3 scale;
        float rotation;
        Vector3 expectScale;
        float expectRotation;
    };
    const Case cases[] = {
        {"zero scale is unit scale", Vector3::Zero(), 0.0f, Vector3::One(), 30.0f},
        {"a scale is used as given", {2, 3, 1}, 0.0f, {2, 3, 1}, 30.0f},
        {"a full turn counts as zero", Vector3::Zero(), 360.0f, Vector3::One(), 30.0f},
        {"a rotation is the world rotation", Vector3::Zero(), 45.0f, Vector3::One(), 45.0f},
    };
    for (const Case& c : cases) {
        // The parent sits at (5, 5) and is turned by 90 degrees, so the same expectations with and
        // without it show that position and rotation are world values. With no rotation requested,
        // the copy must read 30 degrees under the parent, not 120.
        for (Transform* p : {static_cast<Transform*>(nullptr), parent->transform()}) {
            SCOPED_TRACE(std::string(c.name) + (p ? " under a parent" : ""));
            BasePooling* item = m->GetObject(ePrefabPool::Fruit0, p, {1, 2}, c.scale, c.rotation, 0);
            ASSERT_NE(item, nullptr);
            Transform* t = item->transform();
            EXPECT_TRUE(item->sceneObject()->activeInHierarchy());
            EXPECT_FALSE(item->IsInPool());
            EXPECT_EQ(t->parent(), p ? p : m->parentPoolers[ePrefabPool::Fruit0]->transform());
            EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
            EXPECT_NEAR(t->position().y, 2.0f, 1e-4f);
            EXPECT_EQ(t->localScale(), c.expectScale);
            EXPECT_NEAR(t->rotation(), c.expectRotation, 1e-4f);
            // The user turns and scales it before it goes back; the next hand-out starts over.
            t->SetRotation(123.0f);
            t->SetLocalScale({7, 7, 7});
            item->Disable();
            item->ResetToParrent();
        }
    }
}

// A copy can go inactive by its own Disable and again through its parent, and both ways lead to
// the queue. A double entry would let one object be handed out to two users.
TEST_F(PoolingManagerTest, DeactivatingTwiceQueuesOnce) {
    PoolingManager* m = Lean();
    SceneObject* parent = SceneObject::Create("Board");
    BasePooling* a = m->GetObject(ePrefabPool::Fruit1, parent->transform());
    a->Disable();
    parent->SetActive(false);
    a->sceneObject()->SetActive(false);
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit1), 1u);

    // And through an ancestor first, then the object itself.
    parent->SetActive(true);
    BasePooling* b = m->GetObject(ePrefabPool::Fruit1, parent->transform());
    ASSERT_EQ(b, a);
    parent->SetActive(false);
    b->Disable();
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit1), 1u);
    BasePooling* first = m->GetObject(ePrefabPool::Fruit1);
    // One copy was idle, so this call must make a second. With a duplicate entry it would return
    // the first again.
    BasePooling* second = m->GetObject(ePrefabPool::Fruit1);
    EXPECT_NE(first, second);
}

TEST_F(PoolingManagerTest, EarlierTimedDisableWinsAndCancelsTheLater) {
    PoolingManager* m = Lean();
    BasePooling* item = m->GetObject(ePrefabPool::Fruit1);
    item->Disable(1.0f);
    item->Disable(0.5f);
    // The RunFor arguments here are points on the clock, not lengths: 0.45 lies just before the
    // 0.5 s disable and 0.6 just after it.
    Engine::RunFor(0.45f);
    EXPECT_TRUE(item->sceneObject()->activeSelf());
    Engine::RunFor(0.6f);
    EXPECT_FALSE(item->sceneObject()->activeSelf());
    EXPECT_TRUE(item->IsInPool());

    // Handed out again, the copy outlives the cancelled 1 s deactivation.
    ASSERT_EQ(m->GetObject(ePrefabPool::Fruit1), item);
    // Goes past the 1 s mark, where the first request would have switched off the copy now in use
    // again.
    Engine::RunFor(1.5f);
    EXPECT_TRUE(item->sceneObject()->activeSelf());

    // The wait runs on game time.
    item->Disable(0.2f);
    Time::timeScale = 0.0f;
    // From 1.5 to 2.0 is longer than the 0.2 s wait, but game time stands still. The run to 2.3
    // then gives it 0.3 s of game time.
    Engine::RunFor(2.0f);
    EXPECT_TRUE(item->sceneObject()->activeSelf());
    Time::timeScale = 1.0f;
    Engine::RunFor(2.3f);
    EXPECT_FALSE(item->sceneObject()->activeSelf());
}

TEST_F(PoolingManagerTest, IdleCopyActivatedFromOutsideLeavesItsQueue) {
    PoolingManager* m = MakeManager(Asset({{"Fruit1", ePrefabPool::Fruit1, {&apple}, 3}}));
    auto& queue = m->DisPoolers[ePrefabPool::Fruit1][0];
    BasePooling* a = queue[0].Get();
    BasePooling* b = queue[1].Get();
    BasePooling* c = queue[2].Get();
    // With the queue at a, b, c, a moves to the back and b is taken out, which leaves c, a.
    b->sceneObject()->SetActive(true);
    EXPECT_FALSE(b->IsInPool());
    ASSERT_EQ(queue.size(), 2u);
    // The pass through the queue puts the entries before b behind the ones after it.
    EXPECT_EQ(queue[0].Get(), c);
    EXPECT_EQ(queue[1].Get(), a);

    std::set<BasePooling*> handed;
    // Two idle copies serve two of the calls and the third needs a new one, so the three copies
    // made become four.
    for (int i = 0; i < 3; ++i) handed.insert(m->GetObject(ePrefabPool::Fruit1));
    EXPECT_EQ(handed.count(b), 0u);
    EXPECT_EQ(Made(m, ePrefabPool::Fruit1), 4u);

    b->Disable();
    EXPECT_EQ(m->GetObject(ePrefabPool::Fruit1), b);
}

TEST_F(PoolingManagerTest, CopyUnderAnInactiveParentIsNotHandedOutWithoutAParent) {
    PoolingManager* m = Lean();
    SceneObject* parent = SceneObject::Create("Board");
    BasePooling* stuck = m->GetObject(ePrefabPool::Fruit1, parent->transform());
    parent->SetActive(false);  // queues it, still under the board
    ASSERT_EQ(Idle(m, ePrefabPool::Fruit1), 1u);

    // Without a parent the copy would stay under the inactive board and be invisible to its user.
    // The manager drops it from the queue and makes another instead.
    BasePooling* other = m->GetObject(ePrefabPool::Fruit1);
    EXPECT_NE(other, stuck);
    EXPECT_TRUE(other->sceneObject()->activeInHierarchy());
    EXPECT_EQ(stuck->sceneObject()->parent(), parent);  // left where it was
    EXPECT_FALSE(stuck->IsInPool());
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit1), 0u);

    // With a parent the same kind of copy is used: it moves to the new parent.
    parent->SetActive(true);
    // Switching the board on and off again makes the dropped copy go inactive once more, which
    // puts it back in the queue.
    parent->SetActive(false);
    SceneObject* tray = SceneObject::Create("Tray");
    EXPECT_EQ(m->GetObject(ePrefabPool::Fruit1, tray->transform()), stuck);
    EXPECT_TRUE(stuck->sceneObject()->activeInHierarchy());
}

TEST_F(PoolingManagerTest, DestroyedQueueEntriesAreSkipped) {
    PoolingManager* m = Lean();
    SceneObject* board = SceneObject::Create("Board");
    // Held through Ref because the objects are destroyed during the test. A Ref tests false once
    // its object is gone, where a raw pointer would dangle.
    Ref<BasePooling> gone(m->GetObject(ePrefabPool::Fruit1, board->transform()));
    Ref<BasePooling> going(m->GetObject(ePrefabPool::Fruit1, board->transform()));
    gone->Disable();  // idle, but still under the board
    going->Disable();
    ASSERT_EQ(Idle(m, ePrefabPool::Fruit1), 2u);
    SceneObject::Destroy(board);  // takes both copies with it at the end of the frame

    // Still in this frame: both are marked for destruction and passed over, with or without a parent.
    SceneObject* tray = SceneObject::Create("Tray");
    BasePooling* fresh = m->GetObject(ePrefabPool::Fruit1, tray->transform());
    EXPECT_NE(fresh, gone.Get());
    EXPECT_NE(fresh, going.Get());
    EXPECT_TRUE(fresh->sceneObject()->activeInHierarchy());
    // The search removed both doomed entries from the queue as it passed them.
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit1), 0u);
    Frames(1);
    EXPECT_FALSE(gone);
    fresh->Disable();
    EXPECT_EQ(m->GetObject(ePrefabPool::Fruit1), fresh);
    m->DisableAllObject();  // the destroyed ones in ListObj are passed over
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit1), 1u);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PoolingManagerTest, DisableAllObjectReturnsEveryCopyOnce) {
    PoolingManager* m = Standard();
    SceneObject* board = SceneObject::Create("Board");
    SceneObject* hidden = SceneObject::Create("Hidden");
    std::vector<BasePooling*> out;
    // Three copies of variant 0 were warmed up, so the fourth call makes one more. That is why
    // four are idle at the end.
    for (int i = 0; i < 4; ++i)
        out.push_back(m->GetObject(ePrefabPool::Fruit0, board->transform(), {}, {}, 0, 0));
    out.push_back(m->GetObject(ePrefabPool::Fruit0, hidden->transform(), {}, {}, 0, 1));
    out.push_back(m->GetObject(ePrefabPool::Knife, nullptr, {3, 3}));
    // This queues the variant 1 copy while it still sits under `hidden`. DisableAllObject must not
    // queue it again, but must still move it back to its holder.
    hidden->SetActive(false);
    out.back()->transform()->SetLocalPosition({9, 9});

    m->DisableAllObject();
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit0, 0), 4u);
    EXPECT_EQ(Idle(m, ePrefabPool::Fruit0, 1), 3u);
    EXPECT_EQ(Idle(m, ePrefabPool::Knife), 2u);
    for (BasePooling* item : out) {
        EXPECT_TRUE(item->IsInPool());
        EXPECT_FALSE(item->sceneObject()->activeSelf());
        EXPECT_EQ(item->transform()->parent(), item->parrentTrans.Get());
    }
    EXPECT_EQ(out.back()->transform()->localPosition(), (Vector3{9, 9, 0}));  // local placement kept
    // An insert fails if the same copy turns up twice in the queues.
    std::set<BasePooling*> unique;
    for (auto& q : m->DisPoolers[ePrefabPool::Fruit0])
        for (auto& r : q) EXPECT_TRUE(unique.insert(r.Get()).second);
}

TEST_F(PoolingManagerTest, RandomVariantsAndTheirBounds) {
    PoolingManager* m = Standard();
    std::set<int> drawn;
    // No copy is returned during the loop, so the pool grows past the warmed ones. If both
    // variants are equally likely, 30 draws miss one of them about once in 500 million runs.
    for (int i = 0; i < 30; ++i) drawn.insert(m->GetObject(ePrefabPool::Fruit0)->index);
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
    // Valid variants are 0 and 1, so 2 is the first one out of range: the call gives null and logs
    // a message.
    EXPECT_EQ(m->GetObject(ePrefabPool::Fruit0, nullptr, {}, {}, 0, 2), nullptr);
    EXPECT_TRUE(Logged("PoolingManager: Fruit0 has no variant 2"));
}

// On its return a copy is filed by poolNameString, and poolName is corrected to match it.
TEST_F(PoolingManagerTest, KindNameWinsOverAStaleValue) {
    PoolingManager* m = Standard();
    BasePooling* item = m->GetObject(ePrefabPool::Knife);
    item->poolName = ePrefabPool::Plate;  // out of step with poolNameString "Knife"
    item->Disable();
    EXPECT_EQ(item->poolName, ePrefabPool::Knife);
    EXPECT_EQ(Idle(m, ePrefabPool::Knife), 2u);
    // Uses count() because operator[] would create the very entry that must not exist.
    EXPECT_EQ(m->DisPoolers.count(ePrefabPool::Plate), 0u);
}

// The first manager stays the instance and keeps its copies. The second makes none, even though it
// was given a full asset.
TEST_F(PoolingManagerTest, ASecondManagerSetsNothingUp) {
    PoolingManager* m = Standard();
    PoolingManager* copy = Standard();
    EXPECT_EQ(PoolingManager::Instance(), m);
    EXPECT_TRUE(copy->ListObj.empty());
    EXPECT_EQ(Made(m, ePrefabPool::Fruit0), 6u);
}
