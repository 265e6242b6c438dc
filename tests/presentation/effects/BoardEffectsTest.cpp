/*
 * Takes the board's effects from the pool and follows them through a whole life: playing when
 * handed out, spent before their time is up, hidden, and reused as the same copy. Most tests walk
 * kParticleEffects, which pairs each kind with its lifetime, and count live particles over all the
 * systems of an effect. Others cover clearing the board, scaled merge bursts, a fast trail and the
 * praise words. Because copies are reused, several checks make sure nothing from the previous use
 * remains.
 */
#include <algorithm>
#include <vector>

#include "EffectsPoolTest.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "presentation/effects/PraiseEffect.h"
#include "presentation/effects/TextCombo.h"
#include "presentation/pooling/DisableEffect.h"
#include "presentation/pooling/PoolingTable.h"
#include "presentation/pooling/VfxPooling.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::BasePooling;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::ePrefabPoolName;
using Ombrix::ObjectPool::VfxPooling;

namespace {
using BoardEffectsTest = EffectsPoolTest;

// The particle effects with the lifetime the board or the screen gives each.
struct Lifetime {
    ePrefabPool kind;
    float seconds;
};
// The order matters: the test that clears the board picks NiceVfx by its index, 2.
const Lifetime kParticleEffects[] = {{ePrefabPool::VfxMerge, 2.0f},   {ePrefabPool::VfxMergeNormal, 2.0f},
                                     {ePrefabPool::NiceVfx, 2.0f},    {ePrefabPool::GoodVfx, 2.0f},
                                     {ePrefabPool::GreatVfx, 2.0f},   {ePrefabPool::FantasticVfx, 2.0f},
                                     {ePrefabPool::EffectTrail, 1.0f}};

std::vector<ParticleSystem*> Systems(const VfxPooling* vfx) {
    return vfx->sceneObject()->GetComponentsInChildren<ParticleSystem>(true);
}
int Particles(const VfxPooling* vfx) {
    int n = 0;
    // Adds up the systems found in the effect's hierarchy, so particles left in a child count too.
    for (ParticleSystem* p : Systems(vfx)) n += p->particleCount();
    return n;
}
}  // namespace

TEST_F(BoardEffectsTest, EveryBoardEffectOfThePoolingTableIsRegistered) {
    Ombrix::ObjectPool::PoolingTable table = Ombrix::ObjectPool::PoolingTable::Load();
    // Three places must agree for each kind: the table entry, the path BoardEffects gives and the
    // prefab registry. A path changed in just one of them fails here.
    for (ePrefabPool kind : BoardEffects::Kinds()) {
        const auto* entry = table.Find(ePrefabPoolName(kind));
        ASSERT_NE(entry, nullptr) << ePrefabPoolName(kind);
        ASSERT_EQ(entry->ItemPooling.resourcePaths.size(), 1u);
        EXPECT_EQ(entry->ItemPooling.resourcePaths[0], BoardEffects::PrefabPath(kind));
        EXPECT_NE(PrefabRegistry::Find(BoardEffects::PrefabPath(kind)), nullptr) << ePrefabPoolName(kind);
    }
    EXPECT_EQ(BoardEffects::PrefabPath(ePrefabPool::Knife), "");
    EXPECT_EQ(BoardEffects::PrefabPath(ePrefabPool::Fruit3), "");
}

TEST_F(BoardEffectsTest, ParticleEffectsPlayWithTheirChildrenWhenHandedOut) {
    for (const Lifetime& e : kParticleEffects) {
        SCOPED_TRACE(ePrefabPoolName(e.kind));
        // Placed away from the origin on purpose. Particles born at the origin would be about 2.24
        // units from (1, 2), beyond the 1.5 allowed below.
        auto* vfx = Take<VfxPooling>(e.kind, {1.0f, 2.0f});
        ASSERT_NE(vfx, nullptr);
        EXPECT_NE(vfx->sceneObject()->GetComponent<Ombrix::ObjectPool::DisableEffect>(), nullptr);
        ASSERT_NE(vfx->ParticleSystem(), nullptr);
        EXPECT_TRUE(vfx->ParticleSystem()->isPlaying());
        EXPECT_FALSE(vfx->Childs().empty());
        for (ParticleSystem* child : vfx->Childs()) {
            EXPECT_NE(child, vfx->ParticleSystem());
            EXPECT_TRUE(child->isPlaying());
        }
        Frames(2);
        EXPECT_GT(Particles(vfx), 0);
        // Born where the effect stands.
        for (const auto& p : vfx->ParticleSystem()->particles())
            EXPECT_LT(Vector2::Distance(p.position, {1.0f, 2.0f}), 1.5f);
    }
    // The trail's only child is the one the gameplay screen recolours.
    auto* trail = Take<VfxPooling>(ePrefabPool::EffectTrail);
    EXPECT_EQ(trail->Childs().size(), 1u);
    // None of the effects may have logged anything while being created and played.
    EXPECT_TRUE(logs.empty());
}

TEST_F(BoardEffectsTest, ParticleEffectsAreSpentBeforeTheirLifetimeAndThenGoBackToThePool) {
    for (const Lifetime& e : kParticleEffects) {
        SCOPED_TRACE(ePrefabPoolName(e.kind));
        auto* vfx = Take<VfxPooling>(e.kind);
        // Disable with a time schedules the return. The checks fall 0.1 s on either side of it:
        // for a 2 s effect, still active at 1.9 s and back in the pool at about 2.1 s.
        vfx->Disable(e.seconds);
        Seconds(e.seconds - 0.1f);
        ASSERT_TRUE(vfx->sceneObject()->activeInHierarchy());
        // One-shot effects have finished drawing before they are hidden.
        if (e.kind != ePrefabPool::EffectTrail) {
            EXPECT_EQ(Particles(vfx), 0);
            EXPECT_FALSE(vfx->ParticleSystem()->isPlaying());
        }
        Seconds(0.2f);
        EXPECT_FALSE(vfx->sceneObject()->activeSelf());
        EXPECT_TRUE(vfx->IsInPool());
        EXPECT_EQ(Particles(vfx), 0);

        // The same copy comes back and plays again.
        auto* again = Take<VfxPooling>(e.kind);
        // The pool must hand back the copy just returned, and that copy must restart although its
        // systems had stopped or been hidden.
        EXPECT_EQ(again, vfx);
        EXPECT_TRUE(again->ParticleSystem()->isPlaying());
        again->Disable();
    }
}

TEST_F(BoardEffectsTest, ClearingTheBoardReturnsEveryEffectThatIsShowing) {
    std::vector<VfxPooling*> shown;
    for (const Lifetime& e : kParticleEffects) shown.push_back(Take<VfxPooling>(e.kind));
    Seconds(0.3f);
    // Index 2 is NiceVfx, since shown follows the order of kParticleEffects.
    auto* praise = shown[2]->sceneObject()->GetComponent<PraiseEffect>();
    // The handle is taken before the event so that the same tween can be asked afterwards whether
    // it was stopped.
    Tween pop = praise->sequence();
    ASSERT_TRUE(pop.IsActive());
    // No frame runs between the event and the checks, so the effects must be returned, and their
    // particles cleared, while the event is being posted.
    Ombrix::EventDispatcher::PostEvent(EventID::DestroyAllFruit, nullptr, nullptr);
    for (VfxPooling* vfx : shown) {
        EXPECT_TRUE(vfx->IsInPool()) << vfx->name();
        EXPECT_EQ(Particles(vfx), 0) << vfx->name();
    }
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(BoardEffectsTest, MergeBurstsGrowWithTheScaleTheBoardGivesThem) {
    for (ePrefabPool kind : {ePrefabPool::VfxMerge, ePrefabPool::VfxMergeNormal}) {
        SCOPED_TRACE(ePrefabPoolName(kind));
        auto* unit = Take<VfxPooling>(kind);
        Frames(1);
        // The values at unit scale, kept in the order of the systems, serve as the baseline for
        // the scaled and the reused effect.
        std::vector<FloatRange> sizes, speeds;
        for (ParticleSystem* p : Systems(unit))
            sizes.push_back(p->startSize), speeds.push_back(p->startSpeed);
        // Measures the farthest particle from the origin after 12 frames. The scaled burst gets
        // the same number of frames, so the two distances can be compared.
        const float spread1 = [&] {
            Frames(12);
            float far = 0.0f;
            for (ParticleSystem* p : Systems(unit))
                for (const auto& q : p->particles()) far = std::max(far, Vector2::Distance(q.position, {}));
            return far;
        }();
        unit->Disable();

        auto* big = Take<VfxPooling>(kind, {}, 3.0f);  // the same copy, scaled for a watermelon
        // Being the same copy is what allows systems to be matched with the baseline by index.
        ASSERT_EQ(big, unit);
        Frames(1);
        auto systems = Systems(big);
        for (size_t i = 0; i < systems.size(); ++i) {
            // A start size of 0.2 at unit scale must become 0.6 here.
            EXPECT_NEAR(systems[i]->startSize.min, sizes[i].min * 3.0f, 1e-5f);
            EXPECT_NEAR(systems[i]->startSize.max, sizes[i].max * 3.0f, 1e-5f);
            EXPECT_NEAR(systems[i]->startSpeed.max, speeds[i].max * 3.0f, 1e-5f);
        }
        Frames(12);
        float far = 0.0f;
        for (ParticleSystem* p : systems)
            for (const auto& q : p->particles()) far = std::max(far, Vector2::Distance(q.position, {}));
        // Three times the speed should carry particles about three times as far; asking for twice
        // leaves room for speeds that differ within their range.
        EXPECT_GT(far, spread1 * 2.0f);
        big->Disable();

        // Back at unit scale the next time.
        Take<VfxPooling>(kind);
        // If the scale were applied to the current values and not to the original ones, the sizes
        // would still be three times too large here.
        Frames(1);
        for (size_t i = 0; i < systems.size(); ++i)
            EXPECT_NEAR(systems[i]->startSize.max, sizes[i].max, 1e-5f);
    }
}

TEST_F(BoardEffectsTest, AFastTrailLeavesAnUnbrokenLine) {
    auto* trail = Take<VfxPooling>(ePrefabPool::EffectTrail);
    Frames(1);
    // Covers 5 units between two frames, so particles dropped just at the frame positions would
    // leave one large hole.
    trail->transform()->SetPosition({5.0f, 0.0f, 0.0f});  // a long jump in one frame
    Frames(1);
    std::vector<float> xs;
    for (const auto& p : trail->ParticleSystem()->particles()) xs.push_back(p.position.x);
    // Sorted because the gap check compares neighbours along x, and particles need not be stored
    // in that order.
    std::sort(xs.begin(), xs.end());
    ASSERT_GT(xs.size(), 30u);
    EXPECT_LT(xs.front(), 0.3f);
    EXPECT_GT(xs.back(), 4.7f);
    float gap = 0.0f;
    for (size_t i = 1; i < xs.size(); ++i) gap = std::max(gap, xs[i] - xs[i - 1]);
    // Together with the checks on both ends, this means no hole of a quarter unit or more along
    // the path.
    EXPECT_LT(gap, 0.25f);
    // Filling in the path must not leave the effect anywhere but at its new position.
    EXPECT_EQ(trail->transform()->position(), Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(BoardEffectsTest, PraiseWordsPopInAndFadeBeforeTheyAreTakenAway) {
    const std::pair<ePrefabPool, const char*> words[] = {{ePrefabPool::NiceVfx, "Nice!"},
                                                         {ePrefabPool::GoodVfx, "Good!"},
                                                         {ePrefabPool::GreatVfx, "Great!"},
                                                         {ePrefabPool::FantasticVfx, "Fantastic!"}};
    for (auto [kind, word] : words) {
        SCOPED_TRACE(word);
        auto* praise = Take<PraiseEffect>(kind, {-2.0f, 1.0f});
        ASSERT_NE(praise, nullptr);
        EXPECT_EQ(praise->word->text, word);
        Transform* pop = praise->wordRoot.Get();
        // Checked before any frame runs: the word must be handed out at zero scale, or it would
        // flash at full size before popping in.
        EXPECT_EQ(pop->localScale().x, 0.0f);
        // The extra 0.02 s puts the check just after the end of the pop, when scale and rotation
        // have settled but the hold has not ended.
        Seconds(PraiseEffect::kPopTime + 0.02f);
        EXPECT_NEAR(pop->localScale().x, 1.0f, 1e-3f);
        EXPECT_NEAR(pop->localRotation(), 0.0f, 1e-3f);
        EXPECT_EQ(praise->alpha(), 1.0f);
        // Counted from the end of the pop, so with both margins the word is sampled about 0.05 s
        // after the fade should be over.
        Seconds(PraiseEffect::kHoldTime + PraiseEffect::kOutTime + 0.03f);
        EXPECT_EQ(praise->alpha(), 0.0f);
        // The outline has a colour of its own and would stay visible if just the fill were faded.
        EXPECT_EQ(praise->word->style.outlineColor.a, 0.0f);
        // The praise kinds have a lifetime of 2 s in kParticleEffects, so the whole animation must
        // fit inside it or the word would vanish in mid-fade.
        EXPECT_LT(PraiseEffect::kPopTime + PraiseEffect::kHoldTime + PraiseEffect::kOutTime, 2.0f);
        // PraiseEffect is not the pooled component itself, so the return goes through the
        // BasePooling on the same object.
        praise->sceneObject()->GetComponent<BasePooling>()->Disable();
    }
}
