/*
 * Follows pooled particle effects from being handed out to coming back, by a delayed Disable, by
 * an ancestor being switched off, or by the DestroyAllFruit event. The fixture builds a prefab
 * with a root system, one child system and a DisableEffect, and gives it to PoolingManager with
 * two copies made in advance. The idle count after each step shows whether an effect came back
 * exactly once.
 */
#include "PoolTestSupport.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "frame/EventDispatcher.h"
#include "presentation/pooling/DisableEffect.h"
#include "presentation/pooling/VfxPooling.h"

using namespace PoolTest;

namespace {

class VfxPoolingTest : public PoolFixture {
protected:
    // A burst with one child system, vanishing when the board is cleared.
    Prefab burst{"Burst", [](SceneObject& o) {
                     auto* vfx = o.AddComponent<VfxPooling>();
                     vfx->SetParticleSystem(o.AddComponent<ParticleSystem>());
                     SceneObject* spark = SceneObject::Create("Spark", o.transform());
                     vfx->Childs().push_back(spark->AddComponent<ParticleSystem>());
                     o.AddComponent<DisableEffect>();
                 }};
    PoolingManager* Manager() {
        return MakeManager(Asset({{"VfxMerge", ePrefabPool::VfxMerge, {&burst}, 2}}));
    }
    void Clear() { Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr); }
};

}  // namespace

TEST_F(VfxPoolingTest, PlaysWhenHandedOutAndStopsWhenReturned) {
    PoolingManager* m = Manager();
    auto* vfx = static_cast<VfxPooling*>(m->GetObject(ePrefabPool::VfxMerge));
    EXPECT_TRUE(vfx->ParticleSystem()->isPlaying());
    EXPECT_TRUE(vfx->Childs()[0]->isPlaying());
    // The return is delayed by 2 seconds, so running 2.1 seconds goes just past it.
    vfx->Disable(2.0f);
    Engine::RunFor(2.1f);
    EXPECT_TRUE(vfx->IsInPool());
    EXPECT_FALSE(vfx->ParticleSystem()->isPlaying());
}

TEST_F(VfxPoolingTest, SwitchesItselfOffWhenAnAncestorGoesSoItStaysIdle) {
    PoolingManager* m = Manager();
    SceneObject* board = SceneObject::Create("Board");
    BasePooling* vfx = m->GetObject(ePrefabPool::VfxMerge, board->transform());
    // Switching off the parent leaves a child's own active flag set. The effect has to clear that
    // flag itself, or switching the board back on would show an object the pool already counts as
    // idle.
    board->SetActive(false);
    EXPECT_FALSE(vfx->sceneObject()->activeSelf());
    board->SetActive(true);
    EXPECT_FALSE(vfx->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(vfx->IsInPool());
    EXPECT_EQ(Idle(m, ePrefabPool::VfxMerge), 2u);
}

TEST_F(VfxPoolingTest, ClearingTheBoardReturnsActiveEffectsOnly) {
    PoolingManager* m = Manager();
    BasePooling* a = m->GetObject(ePrefabPool::VfxMerge);
    BasePooling* b = m->GetObject(ePrefabPool::VfxMerge);
    BasePooling* c = m->GetObject(ePrefabPool::VfxMerge);  // a third, made on demand
    SceneObject* hidden = SceneObject::Create("Hidden");
    c->transform()->SetParent(hidden->transform());
    hidden->SetActive(false);  // c returns through its ancestor; idle effects hear the event too
    // The one idle effect is c. Both a and b are still out.
    ASSERT_EQ(Idle(m, ePrefabPool::VfxMerge), 1u);

    Clear();
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_FALSE(b->sceneObject()->activeSelf());
    // One already idle plus two returned makes 3. If c answered the event as well, it would be
    // counted twice and the pool could hand it to two callers.
    EXPECT_EQ(Idle(m, ePrefabPool::VfxMerge), 3u);  // each once
    Clear();
    EXPECT_EQ(Idle(m, ePrefabPool::VfxMerge), 3u);

    // A destroyed effect is off the bus.
    size_t listeners = Ombrix::EventDispatcher::ListenerCount(EventID::DestroyAllFruit);
    // Destroying the parent takes c with it. The frame that follows lets the destruction finish
    // before the listeners are counted again.
    SceneObject::Destroy(hidden);
    Frames(1);
    EXPECT_EQ(Ombrix::EventDispatcher::ListenerCount(EventID::DestroyAllFruit), listeners - 1);
    Clear();
    EXPECT_TRUE(logs.empty());
}

TEST_F(VfxPoolingTest, ClearingTheBoardStopsTheEffectsTweensWhereTheyAre) {
    PoolingManager* m = Manager();
    BasePooling* a = m->GetObject(ePrefabPool::VfxMerge);
    bool completed = false;
    // A linear move to 5 over one second is about halfway after 0.5 seconds, near 2.5 from a start
    // at 0. The loose limits of 1 and 4 show that clearing the board neither put the effect back
    // nor jumped it to the end.
    Ombrix::Engine::Tweens::MoveY(a->transform(), 5.0f, 1.0f)
        .SetEase(Ombrix::Engine::Ease::Linear)
        .OnComplete([&] { completed = true; });
    Engine::RunFor(0.5f);
    Clear();
    float y = a->transform()->position().y;
    EXPECT_GT(y, 1.0f);
    EXPECT_LT(y, 4.0f);
    EXPECT_FALSE(completed);
    // Left running, the tween would go on moving an object that is back in the pool and may be
    // handed out again.
    EXPECT_FALSE(Ombrix::Engine::Tweens::IsTweening(a->transform()));
}
