/*
 * Exercises a shared manager that takes the renderer as an argument to each request. A ready
 * renderer with nothing waiting is changed at once, while one without a state has its requests
 * held and replayed in order on a later frame. World and UI renderers follow different rules when
 * their object is inactive, so the fixture can make either kind before it is ready. StopCoroutine
 * discards both the held requests and running fades.
 */
#include "SkeletonControllerFixture.h"
#include "presentation/anim/MixSkinManager.h"

using namespace Ombrix::Engine;

namespace {
class MixSkinManagerTest : public SkeletonControllerFixture {
protected:
    void SetUp() override {
        SkeletonControllerFixture::SetUp();
        manager = SceneObject::Create("MixSkinManager")->AddComponent<MixSkinManager>();
    }

    // With ready set to false the component is added with an empty path and gets its data path
    // afterwards, so it has no state until a frame passes or Initialize is called.
    SkeletonAnimation* World(bool ready = true) {
        auto* o = SceneObject::Create("world");
        auto* r = o->AddComponent<SkeletonAnimation>(ready ? kLemon : "");
        if (!ready) r->dataPath = kLemon;
        return r;
    }
    // A UI skeleton made under an inactive parent: it has not woken, so it has no state yet.
    SkeletonGraphic* HiddenIcon(SceneObject*& parent) {
        parent = SceneObject::Create("screen");
        // The parent must be inactive before the icon is created under it, otherwise the graphic
        // would wake straight away.
        parent->SetActive(false);
        auto* o = SceneObject::Create("icon", parent->transform());
        return o->AddComponent<SkeletonGraphic>(kLemon);
    }

    MixSkinManager* manager = nullptr;
};
}  // namespace

TEST_F(MixSkinManagerTest, WorldRenderersTakeSkinsAndClearsOnlyWhenActive) {
    EXPECT_EQ(MixSkinManager::Instance(), manager);
    auto* r = World();
    r->state()->SetAnimation(0, "idle", true);
    r->sceneObject()->SetActive(false);
    manager->SetSkinSkeleton(r, {"S3"});
    manager->ClearAllTrack(r);
    manager->SetAnimation(r, "happy", false);  // not bound to the object being active
    r->sceneObject()->SetActive(true);
    // The frames after switching the object back on separate a dropped request from a delayed one:
    // a held skin would have appeared by now.
    Frames(2);
    EXPECT_EQ(r->skeleton()->skinName(), "") << "dropped";
    EXPECT_TRUE(r->IsCurrentAnimation("happy"));

    // The same two calls on the active object take effect with no frame in between.
    manager->SetSkinSkeleton(r, {"S3"});
    manager->ClearAllTrack(r);
    EXPECT_EQ(r->skeleton()->skinName(), "S3");
    EXPECT_EQ(r->state()->GetCurrent(0), nullptr);
}

TEST_F(MixSkinManagerTest, UiRenderersTakeRequestsAlsoWhileInactive) {
    SceneObject* screen = nullptr;
    auto* icon = HiddenIcon(screen);
    EXPECT_FALSE(icon->valid());
    manager->SetSkinSkeleton(icon, {"S1"});
    manager->SetAnimationLoopCount(icon, "happy", 2);
    // Time alone does not release the requests. They wait for the graphic to wake, however many
    // frames pass.
    Frames(2);
    EXPECT_FALSE(icon->valid());
    screen->SetActive(true);  // wakes: the state exists, the requests apply on the next frame
    Frames(1);
    EXPECT_EQ(icon->skeleton()->skinName(), "S1");
    EXPECT_TRUE(icon->IsCurrentAnimation("happy"));

    // The state outlives the deactivation once it has been made, so clearing an inactive icon
    // works at once, where the same call on an inactive world renderer is dropped.
    screen->SetActive(false);
    manager->ClearAllTrack(icon);
    EXPECT_EQ(icon->state()->GetCurrent(0), nullptr);
    manager->SetOrderLayer(icon, 4);
    EXPECT_TRUE(Logged("MixSkinManager: icon has no mesh renderer to sort"));
}

TEST_F(MixSkinManagerTest, RequestsForOneRendererKeepTheirOrder) {
    auto* r = World(false);
    manager->SetAnimation(r, "happy", false);
    // The last two arguments are the time scale and the mix duration, here 1 and 0.5.
    manager->SetAnimationWithMixDuration(r, "sad", false, 1.0f, 0.5f);
    EXPECT_FALSE(r->valid());
    // One frame applies both held requests, and the later one ends up current.
    Frames(1);
    ASSERT_TRUE(r->IsCurrentAnimation("sad"));
    EXPECT_FLOAT_EQ(r->state()->GetCurrent(0)->mixDuration, 0.5f);
    // Ready and nothing waiting: at once.
    manager->SetAnimation(r, "drop", false);
    // This acts on the entry that is current at the time of the call, so "drop" must already have
    // been applied.
    manager->SetTimeScaleCurrentAnim(r, 0, 0.25f);
    EXPECT_TRUE(r->IsCurrentAnimation("drop"));
    EXPECT_FLOAT_EQ(r->state()->GetCurrent(0)->timeScale, 0.25f);
    manager->SetAnimation(r, "wave", false);
    EXPECT_TRUE(Logged("wave is null"));
    EXPECT_FLOAT_EQ(manager->GetTimeDurationOfAnimation(r, "nope"), 0.0f);
    EXPECT_TRUE(Logged("nope is null"));
    // The unknown name "wave" was logged and left the playing animation alone.
    EXPECT_TRUE(manager->IsCurrentAnimation(r, "drop"));

    // Ready while an earlier request still waits: the later one waits behind it.
    auto* other = World(false);
    manager->SetAnimation(other, "happy", false);
    // Initialize makes the renderer ready while "happy" is still held. Applying "sad" at once
    // would let "happy" replace it on the next frame, so readiness alone is not enough to skip the
    // queue.
    other->Initialize();
    manager->SetAnimation(other, "sad", false);
    EXPECT_FALSE(other->IsCurrentAnimation("sad"));
    Frames(1);
    EXPECT_TRUE(other->IsCurrentAnimation("sad"));
}

TEST_F(MixSkinManagerTest, StopCoroutineDropsWaitingRequestsAndFades) {
    SceneObject* screen = nullptr;
    auto* icon = HiddenIcon(screen);
    auto* r = World();
    manager->SetSkinSkeleton(icon, {"S2"});
    int done = 0;
    manager->SetFadeOpacity(r, 0.0f, 1.0f, [&] { ++done; });
    // A few frames put the fade under way, so stopping it has something to interrupt.
    Frames(3);
    manager->StopCoroutine();
    float alpha = r->opacity();
    screen->SetActive(true);
    // Long enough for a surviving request or fade to show itself: the icon is awake by now, and
    // the opacity must still be the value read after the stop.
    Frames(60);
    EXPECT_EQ(icon->skeleton()->skinName(), "");
    EXPECT_FLOAT_EQ(r->opacity(), alpha);
    EXPECT_EQ(done, 0);

    // A fade ends with the renderer's object.
    manager->SetFadeOpacity(r, 0.0f, 1.0f, [&] { ++done; });
    // The fade is dropped without its callback, so code that waits for completion must not rely on
    // it when the object can be switched off.
    r->sceneObject()->SetActive(false);
    Frames(120);
    EXPECT_EQ(done, 0);
}

TEST_F(MixSkinManagerTest, DataSwapsOnBothKinds) {
    auto* r = World();
    // The missing S7 is logged and left out, and the combined skin carries the name of the one
    // that was found.
    manager->SetSkeletonDataAsset(r, "skeletons/fruit_8.json", {"S4", "S7"});
    EXPECT_TRUE(manager->IsSameSkeletonDataAsset(r, "skeletons/fruit_8.json"));
    EXPECT_EQ(r->skeleton()->skinName(), "S4");
    EXPECT_TRUE(Logged("Name skin S7 is null"));

    SceneObject* screen = nullptr;
    auto* icon = HiddenIcon(screen);
    // The data swap and its skin are held like the other requests, because the icon has no state
    // yet.
    manager->SetSkeletonDataAsset(icon, "skeletons/fruit_9.json", {"S5"});
    screen->SetActive(true);
    Frames(1);
    EXPECT_TRUE(icon->IsSameSkeletonData("skeletons/fruit_9.json"));
    EXPECT_EQ(icon->skeleton()->skinName(), "S5");

    manager->SetColorSkeletonSlot(r, {"body", "fin"}, Color::FromHex(0xFF0000));
    EXPECT_TRUE(Logged("Slot fin was not found"));
    manager->SetScaleSkeletonY(r, 0.5f);
    EXPECT_FLOAT_EQ(manager->GetScaleSkeletonY(r), 0.5f);
    manager->SetMaskInteraction(r, SkeletonAnimation::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(manager->GetMaskInteraction(r), SkeletonAnimation::MaskInteraction::VisibleInsideMask);
    manager->SetMaskable(icon, false);
    EXPECT_FALSE(manager->GetMaskable(icon));
}
