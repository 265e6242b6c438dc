/*
 * Runs skeleton components inside real scene frames and checks how they load, keep time, follow
 * their object and swap their data. Frames moves the engine on by 1/60 of a second at a time, and
 * the tests then read the track time, the bones or a draw list built on request. Most checks need
 * no pixels, since BuildDrawList and PlaceSkeleton give positions in world units. The last test
 * plays the same animations on a separate skeleton and state, as a reference for posing on demand.
 */
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;

namespace {
class SkeletonRendererTest : public TestSupport::EngineTest {
protected:
    // Emptying the cache makes each test load its data itself, whatever ran before it. The engine
    // is set up first.
    void SetUp() override {
        EngineTest::SetUp();
        SkeletonData::ClearCache();
    }
};
}  // namespace

TEST_F(SkeletonRendererTest, BuildsItsStateWhenItWakesAndPlaysOnGameTime) {
    SceneObject* fruit = SceneObject::Create("fruit");
    auto* skeleton = fruit->AddComponent<SkeletonAnimation>("skeletons/fruit_3.json", "S2");
    ASSERT_TRUE(skeleton->valid());  // usable on the frame it is created
    EXPECT_EQ(skeleton->skeleton()->skinName(), "S2");
    TrackEntry* entry = skeleton->state()->SetAnimation(0, "happy", false);
    ASSERT_TRUE(entry);
    Frames(6);
    // Six frames of 1/60 second each.
    EXPECT_NEAR(entry->trackTime(), 6.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(skeleton->IsCurrentAnimation("happy"));

    // Paused game time holds it; the renderer's own scale speeds it up.
    Time::timeScale = 0.0f;
    Frames(6);
    EXPECT_NEAR(entry->trackTime(), 6.0f / 60.0f, 1e-4f);
    Time::timeScale = 1.0f;
    // The time already played is kept: 6/60, plus 3 frames at double speed, makes 12/60.
    skeleton->timeScale = 2.0f;
    Frames(3);
    EXPECT_NEAR(entry->trackTime(), 12.0f / 60.0f, 1e-4f);
}

TEST_F(SkeletonRendererTest, APathSetAfterWakingIsLoadedBeforeTheFirstUpdate) {
    SceneObject* plate = SceneObject::Create("plate");
    // Without a path there is nothing to load, so the component wakes invalid. The path and the
    // starting animation set below take effect within the next frame.
    auto* skeleton = plate->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(skeleton->valid());
    skeleton->dataPath = "skeletons/plate.json";
    skeleton->startingAnimation = "idle";
    Frames(1);
    ASSERT_TRUE(skeleton->valid());
    EXPECT_TRUE(skeleton->IsCurrentAnimation("idle"));
}

TEST_F(SkeletonRendererTest, TheUiVariantCanRunOnUnscaledTime) {
    SceneObject* icon = SceneObject::Create("icon");
    auto* graphic = icon->AddComponent<SkeletonGraphic>("skeletons/fruit_0.json");
    graphic->unscaledTime = true;
    TrackEntry* entry = graphic->state()->SetAnimation(0, "idle", true);
    // With game time stopped, only unscaled time can move the track: 30 frames make 0.5 seconds.
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-4f);
    // Back on game time, which is still stopped, so the same 30 frames add nothing.
    graphic->unscaledTime = false;
    Frames(30);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-4f);
}

TEST_F(SkeletonRendererTest, DrawsWhereItsObjectIs) {
    SceneObject* parent = SceneObject::Create("board");
    // The fruit stays at its parent's origin, so the body's expected centre is the parent's own
    // position, (3, 4).
    parent->transform()->SetLocalPosition({3, 4});
    SceneObject* fruit = SceneObject::Create("fruit", parent->transform());
    fruit->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* skeleton = fruit->AddComponent<SkeletonAnimation>("skeletons/fruit_10.json");
    SkeletonDrawList list;
    skeleton->BuildDrawList(list);
    ASSERT_FALSE(list.items.empty());
    int body = skeleton->skeleton()->FindSlotIndex("body_outline");
    // Points into the list's items, so it is only good until the list is cleared for the next
    // build.
    const SkeletonDrawItem* outline = nullptr;
    for (const auto& item : list.items)
        if (item.slot == body) outline = &item;
    ASSERT_TRUE(outline);
    EXPECT_NEAR(outline->centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(outline->centre.y, 4.0f, 1e-4f);
    EXPECT_NEAR(outline->radii.x, 0.5f, 1e-3f);  // a unit body at half scale

    // Moving the object moves the shapes on the next build, without an update in between.
    parent->transform()->SetLocalPosition({-1, 0});
    // Cleared first, so that an item from the earlier build cannot be taken for a new one. If the
    // slot is missing from the new list, the flag below stays false and the test fails.
    list.Clear();
    skeleton->BuildDrawList(list);
    bool moved = false;
    for (const auto& item : list.items)
        if (item.slot == body) moved = std::fabs(item.centre.x + 1.0f) < 1e-4f;
    EXPECT_TRUE(moved);
    // Hiding the renderer empties the build even though its data and state stay loaded.
    skeleton->visible = false;
    list.Clear();
    skeleton->BuildDrawList(list);
    EXPECT_TRUE(list.items.empty());
}

TEST_F(SkeletonRendererTest, PlacingPutsThePosedBonesUnderTheObjectAsItIsNow) {
    SceneObject* parent = SceneObject::Create("board");
    // A turned parent and an offset child make a mix-up of local and world space show. After the
    // move below, the fruit's origin is at about (-1.77, 3.87): (2, 1) turned by 30 degrees, plus
    // (-3, 2).
    parent->transform()->SetLocalRotation(30.0f);
    SceneObject* fruit = SceneObject::Create("fruit", parent->transform());
    fruit->transform()->SetLocalPosition({2, 1});
    auto* skeleton = fruit->AddComponent<SkeletonAnimation>("skeletons/fruit_3.json");
    skeleton->state()->SetAnimation(0, "happy", true);
    Frames(5);
    // Moved after its last update: placing follows the object, not where it was when posed.
    parent->transform()->SetLocalPosition({-3, 2});
    skeleton->PlaceSkeleton();
    std::vector<Affine2D> expected;
    // Works out the same pose under the object's present matrix into a separate array, so the
    // bones that PlaceSkeleton wrote can be compared with it one by one.
    skeleton->skeleton()->ComputeWorldTransforms(fruit->transform()->LocalToWorld2D(), expected);
    const auto& bones = skeleton->skeleton()->bones();
    ASSERT_EQ(bones.size(), expected.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        EXPECT_NEAR(bones[i].world.tx, expected[i].tx, 1e-4f) << bones[i].data->name;
        EXPECT_NEAR(bones[i].world.ty, expected[i].ty, 1e-4f) << bones[i].data->name;
        EXPECT_NEAR(bones[i].world.a, expected[i].a, 1e-4f) << bones[i].data->name;
        EXPECT_NEAR(bones[i].world.c, expected[i].c, 1e-4f) << bones[i].data->name;
    }
}

TEST_F(SkeletonRendererTest, SwapsDataAndSkinsAndListsItselfWhileActive) {
    SceneObject* preview = SceneObject::Create("preview");
    auto* skeleton = preview->AddComponent<SkeletonAnimation>("skeletons/fruit_1.json", "S0");
    skeleton->state()->SetAnimation(0, "idle", true);
    EXPECT_EQ(SkeletonRenderer::ActiveRenderers().size(), 1u);
    // Set before the swap, to show below that the opacity outlives the skeleton data while the
    // tracks do not.
    skeleton->SetOpacity(0.5f);

    // One skin exists and the other does not. The missing one is logged and skipped, the call
    // still succeeds, and S4 is worn.
    ASSERT_TRUE(skeleton->SetSkeletonData("skeletons/fruit_2.json", {"S4", "S9"}));
    EXPECT_TRUE(Logged("Name skin S9 is null"));
    EXPECT_TRUE(skeleton->IsSameSkeletonData("skeletons/fruit_2.json"));
    EXPECT_EQ(skeleton->skeleton()->skinName(), "S4");
    EXPECT_EQ(skeleton->state()->GetCurrent(0), nullptr);  // the tracks were cleared
    EXPECT_FLOAT_EQ(skeleton->opacity(), 0.5f);
    EXPECT_GT(skeleton->AnimationDuration("happy"), 0.0f);
    // An animation the data does not have reports a length of zero.
    EXPECT_FLOAT_EQ(skeleton->AnimationDuration("dance"), 0.0f);

    ASSERT_TRUE(skeleton->SetSkins({"S5"}));
    EXPECT_EQ(skeleton->skeleton()->skinName(), "S5");

    // The list of active renderers follows the object's active state, so the renderer leaves it
    // here and is back, once, after the object is switched on again.
    preview->SetActive(false);
    EXPECT_TRUE(SkeletonRenderer::ActiveRenderers().empty());
    preview->SetActive(true);
    EXPECT_EQ(SkeletonRenderer::ActiveRenderers().size(), 1u);
}

TEST_F(SkeletonRendererTest, MissingDataLogsAndLeavesTheRendererInvalid) {
    SceneObject* broken = SceneObject::Create("broken");
    auto* skeleton = broken->AddComponent<SkeletonAnimation>("skeletons/none.json");
    EXPECT_FALSE(skeleton->valid());
    EXPECT_TRUE(Logged("SkeletonAnimation: skeleton data skeletons/none.json could not be loaded on broken"));
    // With no skeleton loaded, asking for skins or animations answers false, and the draw list
    // below stays empty.
    EXPECT_FALSE(skeleton->SetSkins({"S0"}));
    EXPECT_FALSE(skeleton->HasAnimation("idle"));
    Frames(2);  // updates without a state are harmless
    SkeletonDrawList list;
    skeleton->BuildDrawList(list);
    EXPECT_TRUE(list.items.empty());
    // A later swap to good data brings it to life.
    EXPECT_TRUE(skeleton->SetSkeletonData("skeletons/plate.json", {}));
    EXPECT_TRUE(skeleton->valid());
    EXPECT_TRUE(skeleton->HasAnimation("animation"));
}

// The skeleton is posed when it is read, not on every update: whenever and however often it is read, it
// shows what a state updated and posed on every frame shows, and changes made to it stay until the next
// update, as before.
TEST_F(SkeletonRendererTest, TheSkeletonReadShowsTheLatestUpdateHoweverRarelyItIsRead) {
    SceneObject* fruit = SceneObject::Create("fruit");
    auto* renderer = fruit->AddComponent<SkeletonAnimation>("skeletons/fruit_3.json", "S2");
    ASSERT_TRUE(renderer->valid());
    // The reference shares the renderer's data but has a pose and a state of its own, so playing
    // it cannot disturb the renderer. It needs the same skin and the same animation calls to stay
    // comparable.
    Skeleton expected(renderer->skeletonData());
    expected.SetSkin("S2");
    AnimationState reference(renderer->skeletonData());
    // Compares for exact equality, without a tolerance: posing late has to give the very same
    // numbers as posing on every frame. The size assertion leaves only this lambda when it fails,
    // and the test goes on.
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<Bone>& shown = std::as_const(*renderer->skeleton()).bones();
        const std::vector<Bone>& bones = std::as_const(expected).bones();
        ASSERT_EQ(shown.size(), bones.size());
        for (size_t b = 0; b < bones.size(); ++b) {
            EXPECT_EQ(shown[b].x, bones[b].x);
            EXPECT_EQ(shown[b].y, bones[b].y);
            EXPECT_EQ(shown[b].rotation, bones[b].rotation);
            EXPECT_EQ(shown[b].scaleX, bones[b].scaleX);
        }
    };
    // The engine frame runs first, because deltaTime then holds the step the renderer has just
    // played, and the reference must take the same one. A readEvery of 0 means no reads at all,
    // and testing it first also keeps the remainder from dividing by zero.
    auto frames = [&](int count, int readEvery) {
        for (int i = 1; i <= count; ++i) {
            Frames(1);
            reference.Update(Time::deltaTime);
            reference.Apply(expected);
            if (readEvery > 0 && i % readEvery == 0) expectSame("while it plays");
        }
    };
    // Both states start the animation between the same two frames, so their track times stay
    // equal.
    for (AnimationState* s : {renderer->state(), &reference}) s->SetAnimation(0, "idle", true);
    frames(20, 1);
    // Reads on frames 7, 14 and so on up to 42, so updates pile up unread between them. The next
    // run reads nothing for 30 frames before the comparison.
    frames(45, 7);
    frames(30, 0);
    expectSame("read after many unread updates");

    // A one-shot played to its end holds its last pose.
    for (AnimationState* s : {renderer->state(), &reference}) s->SetAnimation(0, "happy", false);
    // Two seconds of play, read only once at the end.
    frames(120, 0);
    expectSame("held");
    // The setup pose set from outside shows until the next update poses the skeleton again.
    renderer->skeleton()->SetToSetupPose();
    for (const Bone& bone : std::as_const(*renderer->skeleton()).bones()) EXPECT_EQ(bone.x, bone.data->x);
    // The reference was never put into the setup pose and still holds the end of the one-shot. A
    // match after one update shows that the outside change has been posed over.
    frames(1, 1);
}
