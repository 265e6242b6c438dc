/*
 * Covers the controller that drives the skeleton renderer on its own object. Calls go through a
 * name guard, currentAnimationState, which holds the last animation asked for and not necessarily
 * the one playing. If the renderer has no state yet, requests wait for it in the order made, and
 * deactivating the object loses them. Most cases build a ready skeleton with Fruit, or an unready
 * one with LateFruit, call the controller, then read the result from the renderer. Frames are a
 * sixtieth of a second, which the expected times depend on.
 */
#include <cmath>

#include "SkeletonControllerFixture.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

using namespace Ombrix::Engine;

namespace {
class SkeletonAnimationControllerTest : public SkeletonControllerFixture {};
}  // namespace

TEST_F(SkeletonAnimationControllerTest, TheSameNameIsPlayedOnceAndLoopSameRestartsIt) {
    auto* c = Fruit();
    int starts = 0;
    // The last two arguments are callbacks, the first for completion and the second for the start,
    // so starts counts how often the animation really began.
    c->SetAnimation("drop", false, 1.0f, {}, [&] { ++starts; });
    TrackEntry* first = Current(c);
    ASSERT_TRUE(first);
    Frames(6);
    c->SetAnimation("drop", false, 1.0f, {}, [&] { ++starts; });
    c->SetAnimationWithMixDuration("drop", false);
    Frames(1);
    EXPECT_EQ(Current(c), first) << "guarded by currentAnimationState";
    // Six frames before the repeated calls and one after them give 7/60. A restart would have left
    // 1/60.
    EXPECT_NEAR(first->trackTime(), 7.0f / 60.0f, 1e-4f);
    EXPECT_EQ(starts, 1);

    // This variant skips the guard, so the track time falls back to one frame and the start
    // callback runs again.
    c->SetAnimationLoopSame("drop", false, 1.0f, {}, [&] { ++starts; });
    Frames(1);
    ASSERT_NE(Current(c), nullptr);
    EXPECT_NEAR(Current(c)->trackTime(), 1.0f / 60.0f, 1e-4f) << "started again";
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(c->currentAnimationState, "drop");
}

TEST_F(SkeletonAnimationControllerTest, TheSetAnimationFamilyRulesAndMissingNames) {
    auto* c = Fruit();
    c->SetAnimationWithMixDuration("happy", true, 2.0f, 0.35f);
    ASSERT_TRUE(Current(c));
    EXPECT_FLOAT_EQ(Current(c)->mixDuration, 0.35f);
    EXPECT_FLOAT_EQ(Current(c)->timeScale, 2.0f);
    EXPECT_FLOAT_EQ(c->TimeScaleCurrentAnim(), 2.0f);

    // A missing name is recorded: silently by SetAnimation, with a log by the others.
    c->SetAnimation("wave", true);
    // The record now says "wave" while the renderer goes on playing "happy". Code that needs to
    // know what is on screen must ask the renderer.
    EXPECT_EQ(c->currentAnimationState, "wave");
    EXPECT_FALSE(Logged("wave is null"));
    EXPECT_TRUE(RendererOf(c)->IsCurrentAnimation("happy"));
    c->SetAnimationLoopSame("jump", true);
    EXPECT_TRUE(Logged("jump is null"));

    // An inactive object ignores the family and keeps its recorded name.
    c->ResetAnimationState();
    c->sceneObject()->SetActive(false);
    c->SetAnimation("drop", false);
    c->SetAnimationWithLoopCount("drop", 2);
    EXPECT_EQ(c->currentAnimationState, "");
    c->sceneObject()->SetActive(true);
    EXPECT_TRUE(RendererOf(c)->IsCurrentAnimation("happy"));
}

TEST_F(SkeletonAnimationControllerTest, RequestsOnAnObjectMadeThisFrameWaitForTheRenderer) {
    auto* c = LateFruit();
    EXPECT_FALSE(RendererOf(c)->valid());
    c->SetSkin({"S3"});
    c->SetAnimation("happy", false);
    // A time scale needs a current entry to act on. Run before the held "happy", it would have
    // nothing to change, so the order of the waiting calls matters.
    c->SetTimeScaleCurrentAnim(0, 0.5f);
    // The guard is updated when the call is made, not when it is applied, so a repeat in the same
    // frame is already recognised.
    EXPECT_EQ(c->currentAnimationState, "happy") << "recorded at once";
    Frames(1);
    ASSERT_TRUE(RendererOf(c)->valid());
    EXPECT_EQ(RendererOf(c)->skeleton()->skinName(), "S3");
    EXPECT_TRUE(RendererOf(c)->IsCurrentAnimation("happy"));
    EXPECT_FLOAT_EQ(Current(c)->timeScale, 0.5f) << "applied in the order asked";

    // Built inside a batch (a prefab): the renderer wakes when the batch closes.
    SkeletonAnimationController* batched = nullptr;
    {
        // The batch delays waking until its scope ends, so the skin is asked for while the
        // renderer is still asleep and must be held.
        ActivationBatch batch;
        batched = Fruit();
        batched->SetSkin({"S4"});
    }
    Frames(1);
    EXPECT_EQ(RendererOf(batched)->skeleton()->skinName(), "S4");
}

TEST_F(SkeletonAnimationControllerTest, WaitingRequestsAreLostWhenTheObjectIsDeactivated) {
    auto* c = LateFruit();
    c->SetSkin({"S5"});
    // Off and on again within one frame is enough to lose the waiting skin. The renderer itself
    // still becomes ready, so the empty skin name below shows a lost request and not a skeleton
    // that failed to load.
    c->sceneObject()->SetActive(false);
    c->sceneObject()->SetActive(true);
    Frames(2);
    ASSERT_TRUE(RendererOf(c)->valid());
    EXPECT_EQ(RendererOf(c)->skeleton()->skinName(), "");
    c->SetSkin({"S5"});  // ready now: at once
    EXPECT_EQ(RendererOf(c)->skeleton()->skinName(), "S5");
}

TEST_F(SkeletonAnimationControllerTest, ACompositeSkinSkipsAMissingName) {
    auto* c = Fruit();
    // The names are combined into one skin. With S9 left out, only S2 remains and gives the result
    // its name.
    c->SetSkin({"S2", "S9"});
    EXPECT_TRUE(Logged("Name skin S9 is null"));
    EXPECT_EQ(RendererOf(c)->skeleton()->skinName(), "S2");
    // The cool skin's sunglasses show on the face.
    EXPECT_NE(RendererOf(c)->skeleton()->FindSlot("acc_5")->attachment, nullptr);
}

TEST_F(SkeletonAnimationControllerTest, LoopCountCallsBackFromTheThirdLoopOn) {
    auto* c = Fruit();
    std::vector<float> calls;
    int starts = 0;
    c->SetAnimationWithLoopCount(
        "happy", 3, 1.0f, [&] { calls.push_back(Time::time); }, [&] { ++starts; });
    // At 60 frames a second one loop is 54 frames. The 280 frames run to about 4.67 seconds, past
    // the fifth loop's end at 4.5 and short of the sixth at 5.4, so loops three, four and five
    // each call back once.
    Frames(54 * 5 + 10);  // happy lasts 0.9 s: five loops
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 2.7f, 0.05f);
    EXPECT_NEAR(calls[1], 3.6f, 0.05f);
    EXPECT_EQ(starts, 1);
    // The count decides when the callbacks begin, it does not stop the animation.
    EXPECT_TRUE(Current(c)->loop);
}

TEST_F(SkeletonAnimationControllerTest, FadesReachTheirValueOnceAndAFadeToTheCurrentAlphaEndsAtOnce) {
    auto* c = Fruit();
    size_t routines = RoutineScheduler::Get().Count();
    int done = 0;
    c->SetFadeOpacity(1.0f, 2.0f, [&] { ++done; });
    // The opacity is already 1, so no routine is started and the callback is not called. A caller
    // waiting for it would wait for good.
    EXPECT_EQ(RoutineScheduler::Get().Count(), routines);
    Frames(3);
    EXPECT_EQ(done, 0);

    // The second argument is not a length in seconds: with 6 the fade from 1 to 0 is over within
    // the 65 frames run below, little more than one second.
    c->SetFadeOpacity(0.0f, 6.0f, [&] { ++done; });
    float before = c->Opacity();
    EXPECT_LT(before, 1.0f) << "the first step on the frame it starts";
    Frames(5);
    EXPECT_LT(c->Opacity(), before);
    Frames(60);
    // The comparison is exact, so the fade must land on its target and not merely come close.
    EXPECT_EQ(c->Opacity(), 0.0f);
    EXPECT_EQ(done, 1);
    // A finished fade leaves no routine behind.
    EXPECT_EQ(RoutineScheduler::Get().Count(), routines);
}

TEST_F(SkeletonAnimationControllerTest, ClearingTracks) {
    auto* c = Fruit();
    auto* r = RendererOf(c);
    c->SetAnimation("happy", true);
    c->AddAnimation("drop", true, 1);
    c->AddAnimation("idle", true, 2);
    Frames(10);
    ASSERT_TRUE(Current(c, 2));
    // Removes the tracks above the base one. Track 0 and the recorded name stay, so the guard
    // still holds for "happy".
    c->ClearTrackAdd();
    EXPECT_EQ(Current(c, 1), nullptr);
    EXPECT_EQ(Current(c, 2), nullptr);
    EXPECT_TRUE(r->IsCurrentAnimation("happy"));
    EXPECT_EQ(c->currentAnimationState, "happy");

    // Clears the base track as well, empties the record and puts the bones back. Without the
    // emptied record, the next request for "happy" would be ignored and nothing would play.
    c->ClearTrack();
    EXPECT_EQ(Current(c), nullptr);
    EXPECT_EQ(c->currentAnimationState, "");
    const Bone* body = r->skeleton()->FindBone("body");
    EXPECT_FLOAT_EQ(body->scaleX, body->data->scaleX) << "back to the setup pose";
    c->SetAnimation("happy", true);  // no longer guarded
    EXPECT_TRUE(r->IsCurrentAnimation("happy"));
}

TEST_F(SkeletonAnimationControllerTest, SlotsDurationsSortingAndTheQueries) {
    auto* c = Fruit();
    auto* r = RendererOf(c);
    // The missing "fin" stands between two real slots to show that the loop goes on after logging
    // it.
    c->SetColorSkeletonSlot({"body", "fin", "stem"}, Color::FromHex(0x336699));
    EXPECT_TRUE(Logged("Slot fin was not found"));
    EXPECT_EQ(r->skeleton()->FindSlot("stem")->color, Color::FromHex(0x336699));
    EXPECT_EQ(r->skeleton()->FindSlot("body")->color, Color::FromHex(0x336699));

    EXPECT_FLOAT_EQ(c->GetTimeDurationOfAnimation("happy"), 0.9f);
    EXPECT_FLOAT_EQ(c->GetTimeDurationOfAnimation("wave"), 0.0f);
    EXPECT_TRUE(Logged("wave is null"));
    EXPECT_TRUE(c->HasAnimation("sad"));
    EXPECT_TRUE(c->IsSameSkeletonDataAsset(kLemon));

    c->SetOrderLayer(7);
    c->SetSortingLayer("Fruit");
    c->ActiveMeshSkeleton(false);
    EXPECT_EQ(r->orderInLayer, 7);
    EXPECT_EQ(r->sortingLayer, "Fruit");
    EXPECT_FALSE(r->visible);
    c->SetScaleSkeletonX(-1.0f);
    c->SetOpacity(0.25f);
    c->SetTimeScaleMain(3.0f);
    // Only the horizontal scale was set, so the vertical one keeps its 1.
    EXPECT_EQ(r->skeleton()->scale, Vector2(-1.0f, 1.0f));
    EXPECT_FLOAT_EQ(r->opacity(), 0.25f);
    EXPECT_FLOAT_EQ(r->timeScale, 3.0f);
    // Nothing here has switched the ghost on, so these are the values a new controller starts
    // with.
    EXPECT_FALSE(c->GhostEnable());
    EXPECT_EQ(c->GhostColor(), Color::Clear());
}

TEST_F(SkeletonAnimationControllerTest, DataSwapsRendererChangesAndEvents) {
    auto* c = Fruit();
    c->ChangeSkeletonDataAsset("skeletons/plate.json", {});
    EXPECT_TRUE(c->IsSameSkeletonDataAsset("skeletons/plate.json"));
    int hits = 0;
    c->SetAnimationStateEvent([&](TrackEntry&, const AnimationEvent& e) { hits += e.name == "hit"; });
    c->SetAnimation("animation", false);
    // Half a second, which takes the animation past its "hit" event at 0.25 seconds.
    Frames(30);
    EXPECT_EQ(hits, 1);

    // Another renderer; without one, every operation logs and does nothing.
    auto* other = SceneObject::Create("other")->AddComponent<SkeletonAnimation>(kLemon);
    c->ChangeSkeletonRenderer(other);
    c->SetSkin({"S1"});
    EXPECT_EQ(other->skeleton()->skinName(), "S1");
    SceneObject::Destroy(other->sceneObject());
    Frames(1);
    // An object with no renderer at all. Skeleton calls and mesh calls each log their own message,
    // and after a frame a third one names the object.
    auto* lonely = SceneObject::Create("lonely")->AddComponent<SkeletonAnimationController>();
    lonely->SetAnimation("idle", true);
    lonely->SetOrderLayer(3);
    EXPECT_TRUE(Logged("Skeleton is null"));
    EXPECT_TRUE(Logged("meshSkeleton is null"));
    Frames(1);
    EXPECT_TRUE(Logged("SkeletonAnimationController: no skeleton renderer on lonely"));
}
