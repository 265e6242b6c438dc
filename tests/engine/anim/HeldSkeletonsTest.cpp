/*
 * Runs a skeleton renderer through engine frames beside a reference that is updated by hand on
 * each of them, and demands the same clocks and pose to the bit. This shows that a renderer that
 * rests while its pose holds cannot be told from one that never does. The fixture creates both
 * from the same data, steps both by the same frames and compares them at the end. Whatever a test
 * changes on the renderer it must change on the reference before the next step, or the two part
 * for good. Comparing reads the renderer's state, which itself ends a rest.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;

namespace {
constexpr const char* kFruit = "skeletons/fruit_3.json";

// The same skeleton advanced by hand on every frame, as a renderer that never rests advances.
struct Reference {
    explicit Reference(const std::shared_ptr<const SkeletonData>& data) : skeleton(data), state(data) {
        // Must be the skin the fixture gives the renderer, because the comparison includes
        // attachment names and slot colours.
        skeleton.SetSkin("S2");
        // A step of zero moves no clock; applying the state then poses the skeleton before the
        // first frame.
        state.Update(0.0f);
        state.Apply(skeleton);
    }
    void Frame() {
        // Time that passes while disabled is dropped, not made up for later.
        if (!enabled) return;
        // Runs after the engine's frame, so it reads the deltas that frame used. The comparison is
        // exact, and float products can differ in the last bit when grouped differently, so the
        // delta is multiplied by the speed before the state sees it.
        state.Update((unscaled ? Time::unscaledDeltaTime : Time::deltaTime) * speed);
        state.Apply(skeleton);
    }
    Skeleton skeleton;
    AnimationState state;
    float speed = 1.0f;
    bool enabled = true;
    bool unscaled = false;
};

// Reads the trail's clocks in its Update, wherever it comes in the frame's walk.
class ClockReader : public Component {
public:
    // Set only for the frame in which a read is wanted. A target left in place would read the
    // clocks on every frame and keep the fruit from resting.
    SkeletonAnimation* target = nullptr;
    std::vector<float> seen;

protected:
    void Update() override {
        // Needs an animation on track 0, as the entry is dereferenced unchecked.
        if (target) seen.push_back(target->state()->GetCurrent(0)->trackTime());
    }
};

class HeldSkeletonsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Makes each test load its skeleton anew instead of sharing one cached by an earlier test.
        SkeletonData::ClearCache();
    }

    // A fruit playing its one-shot "happy", and the reference playing the same.
    template <class Renderer = SkeletonAnimation>
    Renderer* NewFruit() {
        SceneObject* o = SceneObject::Create("fruit");
        auto* r = o->AddComponent<Renderer>(kFruit, "S2");
        // Replaces the reference of an earlier fruit. Both sides share one set of skeleton data
        // and start "happy" before a frame runs, so their clocks begin level.
        reference = std::make_unique<Reference>(r->skeletonData());
        r->state()->SetAnimation(0, "happy", false);
        reference->state.SetAnimation(0, "happy", false);
        return r;
    }

    // Frames at a game speed that changes from frame to frame, so that no two deltas in a row are the same.
    void Step(int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            // Cycles through 0.7, 0.83, 0.96, 1.09 and 1.22. A catch-up that multiplied one delta
            // by the number of frames missed would give a wrong time. The frame counter is not
            // reset, so the cycle carries on from one call to the next.
            Time::timeScale = 0.7f + 0.13f * float(frame % 5);
            // The engine goes first: the reference takes its delta from the clock this frame
            // leaves behind.
            Frames(1);
            reference->Frame();
        }
    }

    // Frames until the fruit's pose holds and it rests.
    void StepUntilResting(const SkeletonRenderer& r) {
        // The limit of 300 frames turns a fruit that never rests into a failure instead of an
        // endless loop.
        for (int i = 0; i < 300 && !r.resting(); ++i) Step(1);
        ASSERT_TRUE(r.resting());
    }

    // Same clocks to the bit, same pose.
    void ExpectSame(const SkeletonRenderer& r) const {
        // A resting renderer has to catch up when it is read here, so the comparison covers the
        // catch-up too.
        AnimationState& state = *r.state();
        ASSERT_EQ(state.TrackCount(), reference->state.TrackCount());
        for (int t = 0; t < state.TrackCount(); ++t) {
            const TrackEntry* a = state.GetCurrent(t);
            const TrackEntry* b = reference->state.GetCurrent(t);
            // Either both sides have an entry or neither does; stopping on a mismatch keeps the
            // lines below from dereferencing null.
            ASSERT_EQ(a == nullptr, b == nullptr) << "track " << t;
            if (!a) continue;
            EXPECT_EQ(a->animationName(), b->animationName()) << "track " << t;
            // Exact equality on purpose. Adding up the missed deltas first and then adding the sum
            // to the clock can round differently from adding them one at a time.
            EXPECT_EQ(a->trackTime(), b->trackTime()) << "track " << t;
            EXPECT_EQ(a->mixTime(), b->mixTime()) << "track " << t;
            EXPECT_EQ(a->completedLoops(), b->completedLoops()) << "track " << t;
            EXPECT_EQ(a->mixingFrom() == nullptr, b->mixingFrom() == nullptr) << "track " << t;
        }
        const Skeleton& shown = *r.skeleton();
        const Skeleton& expected = reference->skeleton;
        // Checked fatally, because the loop indexes both lists by the same number.
        ASSERT_EQ(shown.bones().size(), expected.bones().size());
        for (size_t i = 0; i < shown.bones().size(); ++i) {
            const Bone& a = shown.bones()[i];
            const Bone& b = expected.bones()[i];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.rotation == b.rotation && a.scaleX == b.scaleX &&
                        a.scaleY == b.scaleY)
                << "bone " << a.data->name;
        }
        for (size_t i = 0; i < shown.slots().size(); ++i) {
            const Slot& a = shown.slots()[i];
            const Slot& b = expected.slots()[i];
            EXPECT_EQ(a.attachmentName, b.attachmentName) << "slot " << a.name();
            EXPECT_TRUE(a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
                        a.color.a == b.color.a)
                << "slot " << a.name();
        }
    }

    // Null until a fruit is created, so stepping and comparing must come after that.
    std::unique_ptr<Reference> reference;
    int frame = 0;
};

// What wakes a resting fruit, done to the fruit and to the reference alike; `then` undoes it ten frames
// later, where it lasts.
struct WakeCase {
    const char* cause;
    // Frames to step after the fruit has come to rest and before the change is made.
    int restFrames;
    std::function<void(SkeletonAnimation&)> onFruit;
    std::function<void(Reference&)> onReference;
    // Left empty when the change lasts. The test looks only at this one before calling both, so
    // the two are given together or not at all.
    std::function<void(SkeletonAnimation&)> thenOnFruit;
    std::function<void(Reference&)> thenOnReference;
};

}  // namespace

TEST_F(HeldSkeletonsTest, AFruitWokenAfterRestingShowsWhatOneUpdatedEveryFrameShows) {
    // In the first two cases nothing is done to the fruit, so the read comes from the final
    // comparison: 45 + 10 + 50 = 105 frames after rest was reached in the first, 1460 in the
    // second.
    const std::vector<WakeCase> cases = {
        {"its clocks are read", 45, [](SkeletonAnimation&) {}, [](Reference&) {}, {}, {}},
        {"its clocks are read after a rest longer than the log of deltas",
         1400,
         [](SkeletonAnimation&) {},
         [](Reference&) {},
         {},
         {}},
        {"another animation is played",
         30,
         [](SkeletonAnimation& f) { f.state()->SetAnimation(0, "suprise", false); },
         [](Reference& r) { r.state.SetAnimation(0, "suprise", false); },
         {},
         {}},
        {"an animation is queued",
         30,
         [](SkeletonAnimation& f) { f.state()->AddAnimation(0, "idle", true, 0.25f); },
         [](Reference& r) { r.state.AddAnimation(0, "idle", true, 0.25f); },
         {},
         {}},
        {"a track above plays",
         30,
         [](SkeletonAnimation& f) { f.state()->SetAnimation(1, "sad", false); },
         [](Reference& r) { r.state.SetAnimation(1, "sad", false); },
         {},
         {}},
        {"the renderer's speed changes",
         30,
         [](SkeletonAnimation& f) { f.timeScale = 0.5f; },
         [](Reference& r) { r.speed = 0.5f; },
         {},
         {}},
        {"the renderer runs backwards for a while", 30, [](SkeletonAnimation& f) { f.timeScale = -3.0f; },
         [](Reference& r) { r.speed = -3.0f; }, [](SkeletonAnimation& f) { f.timeScale = 1.0f; },
         [](Reference& r) { r.speed = 1.0f; }},
        {"the state's speed changes",
         30,
         [](SkeletonAnimation& f) { f.state()->timeScale = 1.75f; },
         [](Reference& r) { r.state.timeScale = 1.75f; },
         {},
         {}},
        {"the entry's speed changes",
         30,
         [](SkeletonAnimation& f) { f.state()->GetCurrent(0)->timeScale = 2.5f; },
         [](Reference& r) { r.state.GetCurrent(0)->timeScale = 2.5f; },
         {},
         {}},
        {"the renderer, the state and the entry all run at odd speeds",
         30,
         [](SkeletonAnimation& f) {
             // Together these run the clock at about 0.561 of game time. None of the three factors
             // is exact in binary, so a different order of multiplying can show in the last bit.
             f.timeScale = 0.3f;
             f.state()->timeScale = 1.7f;
             f.state()->GetCurrent(0)->timeScale = 1.1f;
         },
         [](Reference& r) {
             r.speed = 0.3f;
             r.state.timeScale = 1.7f;
             r.state.GetCurrent(0)->timeScale = 1.1f;
         },
         {},
         {}},
        {"the entry fades",
         30,
         [](SkeletonAnimation& f) { f.state()->GetCurrent(0)->alpha = 0.4f; },
         [](Reference& r) { r.state.GetCurrent(0)->alpha = 0.4f; },
         {},
         {}},
        {"its bones go back to the setup pose",
         30,
         [](SkeletonAnimation& f) { f.skeleton()->SetToSetupPose(); },
         [](Reference& r) { r.skeleton.SetToSetupPose(); },
         {},
         {}},
        {"it wears another skin",
         30,
         [](SkeletonAnimation& f) { f.SetSkins({"S4"}); },
         [](Reference& r) {
             r.skeleton.SetSkins({"S4"});
             // Poses the reference in its new skin at once, without moving its clocks.
             r.state.Update(0.0f);
             r.state.Apply(r.skeleton);
         },
         {},
         {}},
        {"it is disabled for a while", 30, [](SkeletonAnimation& f) { f.SetEnabled(false); },
         [](Reference& r) { r.enabled = false; }, [](SkeletonAnimation& f) { f.SetEnabled(true); },
         [](Reference& r) { r.enabled = true; }},
        {"its object is deactivated for a while", 30,
         [](SkeletonAnimation& f) { f.sceneObject()->SetActive(false); },
         [](Reference& r) { r.enabled = false; },
         [](SkeletonAnimation& f) { f.sceneObject()->SetActive(true); },
         [](Reference& r) { r.enabled = true; }},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.cause);
        SkeletonAnimation* fruit = NewFruit();
        StepUntilResting(*fruit);
        Step(c.restFrames);
        // Both changes fall between the same two frames, so they take effect from the same delta.
        c.onFruit(*fruit);
        c.onReference(*reference);
        Step(10);
        if (c.thenOnFruit) {
            c.thenOnFruit(*fruit);
            c.thenOnReference(*reference);
        }
        Step(50);
        ExpectSame(*fruit);
        // Removes the fruit at once, so the next case runs with its own fruit alone.
        SceneObject::DestroyImmediate(fruit->sceneObject());
    }
}

TEST_F(HeldSkeletonsTest, AFruitReadWhileItRestsIsUpToDateAndRestsAgain) {
    SkeletonAnimation* fruit = NewFruit();
    StepUntilResting(*fruit);
    for (int read = 0; read < 12; ++read) {
        // Gaps of 0, 17, 11, 5, 22, 16, 10, 4, 21, 15, 9 and 3 frames: twelve different lengths,
        // the first reading the fruit as soon as it rests.
        Step(read * 17 % 23);
        ExpectSame(*fruit);
        EXPECT_FALSE(fruit->resting()) << "awake once read";
        // One frame after a read is enough for it to rest again.
        Step(1);
        EXPECT_TRUE(fruit->resting()) << "its pose still holds";
    }
    // Drawing a held pose needs no clocks: it does not wake the fruit.
    SkeletonDrawList list;
    // The loop left the fruit at rest, so the check after drawing can tell whether drawing woke
    // it.
    fruit->BuildDrawList(list);
    EXPECT_FALSE(list.items.empty());
    EXPECT_TRUE(fruit->resting());
}

// A component whose Update reads the clocks in the middle of a frame sees them as it did when the fruit was
// updated in its place in the walk: without the frame's delta from before the fruit, with it from after.
TEST_F(HeldSkeletonsTest, AReaderInTheFrameSeesTheClocksOfItsPlaceInTheWalk) {
    // The objects are created in the order before, fruit, after, which is the order the walk is
    // expected to take.
    auto* before = SceneObject::Create("before")->AddComponent<ClockReader>();
    SkeletonAnimation* fruit = NewFruit();
    auto* after = SceneObject::Create("after")->AddComponent<ClockReader>();
    StepUntilResting(*fruit);
    Step(20);
    for (int reads = 0; reads < 3; ++reads) {
        // Taken before the step, which moves the reference on: this is the time at the end of the
        // previous frame, the one a reader ahead of the fruit should see.
        float last = reference->state.GetCurrent(0)->trackTime();
        before->target = after->target = fruit;
        Step(1);
        before->target = after->target = nullptr;
        ASSERT_EQ(before->seen.size(), size_t(reads + 1));
        EXPECT_EQ(before->seen.back(), last);
        EXPECT_EQ(after->seen.back(), reference->state.GetCurrent(0)->trackTime());
        // Leaves 5, 6, then 7 frames for the fruit to rest before the next read.
        Step(5 + reads);
    }
    ExpectSame(*fruit);
}

TEST_F(HeldSkeletonsTest, AUiSkeletonCatchesUpOnTheTimeItRanOnAtEachMoment) {
    auto* icon = NewFruit<SkeletonGraphic>();
    icon->unscaledTime = true;
    reference->unscaled = true;
    StepUntilResting(*icon);
    Step(40);
    // Switched while the icon rests. The 40 frames already passed must count in unscaled time and
    // the next 40 in game time; a catch-up using only the setting found at the final read would
    // get the first stretch wrong.
    icon->unscaledTime = false;
    reference->unscaled = false;
    Step(40);
    ExpectSame(*icon);
}
