/*
 * Steps the combo and coin texts through their animations and compares scale, alpha and height
 * with values worked out from the curves. Take hands out a copy with its animations already
 * started; the copy later switches itself off and is back in the pool, or BasePooling::Disable
 * returns it early. Waits within a test add up, so an extra one shifts every expectation after it.
 * The last fixture checks the combo's sound with an audio manager present.
 */
#include <string>

#include "EffectsPoolTest.h"
#include "engine/core/Time.h"
#include "presentation/audio/AudioSceneTest.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/effects/TextCombo.h"
#include "presentation/pooling/BasePooling.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::BasePooling;
using Ombrix::ObjectPool::ePrefabPool;

namespace {
using FloatingTextTest = EffectsPoolTest;

// Reads x alone, which stands for the whole scale as long as the effects scale evenly.
float Scale(const Transform* t) {
    return t->localScale().x;
}
bool Live(const Component* c) {
    return c->sceneObject()->activeInHierarchy();
}
}  // namespace

TEST_F(FloatingTextTest, ComboTextShowsTheCountAndKeepsTheTermForLocalisation) {
    auto* combo = Take<TextCombo>(ePrefabPool::TextComboFx);
    ASSERT_NE(combo, nullptr);
    combo->SetTextCombo(3);
    EXPECT_EQ(combo->textCombo->text, "3 COMBO");
    EXPECT_EQ(combo->localizeTerm, "COMBO");
    EXPECT_EQ(combo->localizeParamValue, "3");
    // A second call on the same copy replaces the text instead of adding to it.
    combo->SetTextCombo(12);
    EXPECT_EQ(combo->textCombo->text, "12 COMBO");
    // Without an audio manager the text still shows and nothing complains.
    EXPECT_TRUE(logs.empty());
}

TEST_F(FloatingTextTest, ComboTextPopsFadesAndSwitchesItselfOffASecondAfterTheFade) {
    auto* combo = Take<TextCombo>(ePrefabPool::TextComboFx);
    auto* pooled = combo->sceneObject()->GetComponent<BasePooling>();
    Transform* content = combo->content.Get();
    ASSERT_NE(content, nullptr);
    // No frame has run yet, so these are the starting values the hand-out itself puts in place.
    EXPECT_EQ(Scale(content), 0.0f);
    EXPECT_EQ(combo->textCombo->color, Color::White().WithAlpha(0.0f));
    EXPECT_EQ(combo->transform()->localScale(), Vector3::One());  // the placement scale is left alone

    // Half of the 0.3 s pop, so half of its peak: 1.1 / 2 = 0.55.
    Seconds(0.15f);
    EXPECT_NEAR(Scale(content), 0.55f, 0.02f);  // linear
    Seconds(0.15f);
    EXPECT_NEAR(Scale(content), 1.1f, 1e-3f);
    Seconds(0.05f);  // 0.35 s: fully shown
    EXPECT_NEAR(combo->textCombo->color.a, 1.0f, 1e-3f);
    EXPECT_LT(Scale(content), 1.1f);
    // At 0.45 s the scale has settled from its peak to 1, while the text is already fading.
    Seconds(0.1f);
    EXPECT_NEAR(Scale(content), 1.0f, 1e-3f);
    // The outline fades along with the text.
    EXPECT_NEAR(combo->textCombo->style.outlineColor.a / combo->textCombo->color.a, 0.95f, 0.01f);
    Seconds(0.15f);  // 0.6 s: faded out
    EXPECT_NEAR(combo->textCombo->color.a, 0.0f, 1e-3f);
    EXPECT_NEAR(combo->textCombo->style.outlineColor.a, 0.0f, 1e-3f);
    EXPECT_FALSE(combo->scaleSequence().IsActive());

    // The switch-off is due one second after the fade, at 1.6 s; the checks at 1.5 s and 1.65 s
    // enclose it.
    Seconds(0.9f);  // 1.5 s
    EXPECT_TRUE(Live(combo));
    Seconds(0.15f);  // 1.65 s: DelayDisable has run
    EXPECT_FALSE(Live(combo));
    EXPECT_TRUE(pooled->IsInPool());
}

TEST_F(FloatingTextTest, ComboTextReturnedByTheBoardAfterOneSecondStopsWhereItIs) {
    auto* combo = Take<TextCombo>(ePrefabPool::TextComboFx);
    // A return asked for after 1 s comes before the text's own end at 1.6 s, so the earlier of the
    // two decides. The checks are at 0.95 s and 1.05 s.
    combo->sceneObject()->GetComponent<BasePooling>()->Disable(1.0f);
    Seconds(0.95f);
    EXPECT_TRUE(Live(combo));
    Seconds(0.1f);
    EXPECT_FALSE(Live(combo));

    // Returned in the middle of its pop: both sequences die, nothing jumps to its end.
    combo = Take<TextCombo>(ePrefabPool::TextComboFx);
    Seconds(0.2f);
    const float scale = Scale(combo->content.Get()), alpha = combo->textCombo->color.a;
    // The handles are copied before the return so that they can still be asked afterwards whether
    // those very sequences were stopped.
    Tween pop = combo->scaleSequence(), fade = combo->fadeSequence();
    combo->sceneObject()->GetComponent<BasePooling>()->Disable();
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Seconds(0.5f);
    // Compared exactly: a sequence still running, or one completed instead of killed, would have
    // moved the value away from where the return caught it.
    EXPECT_EQ(Scale(combo->content.Get()), scale);
    EXPECT_EQ(combo->textCombo->color.a, alpha);
}

TEST_F(FloatingTextTest, AReusedComboTextStartsOverAndIsNotCutShortByItsLastLife) {
    auto* first = Take<TextCombo>(ePrefabPool::TextComboFx);
    Seconds(0.7f);  // the fade is over and DelayDisable is pending
    first->sceneObject()->GetComponent<BasePooling>()->Disable();
    auto* again = Take<TextCombo>(ePrefabPool::TextComboFx);
    ASSERT_EQ(again, first);  // the same copy, from the queue
    EXPECT_EQ(Scale(again->content.Get()), 0.0f);
    EXPECT_EQ(again->textCombo->color.a, 0.0f);
    // Counted from the first hand-out this is 0.7 + 1.5 = 2.2 s, well past 1.6 s, so a pending
    // switch-off left over from the first life would have shown by now.
    Seconds(1.5f);  // past the first life's end, before this one's
    EXPECT_TRUE(Live(again));
    Seconds(0.15f);
    EXPECT_FALSE(Live(again));
}

TEST_F(FloatingTextTest, ComboTextRunsOnGameTime) {
    auto* combo = Take<TextCombo>(ePrefabPool::TextComboFx);
    Seconds(0.1f);
    const float scale = Scale(combo->content.Get());
    Time::timeScale = 0.0f;
    // Longer than the text's whole life of 1.6 s, so anything timed by the unscaled clock would
    // have ended it.
    Seconds(3.0f);
    EXPECT_EQ(Scale(combo->content.Get()), scale);
    EXPECT_TRUE(Live(combo));
    // The time scale is static, so it is put back for whatever runs next.
    Time::timeScale = 1.0f;
}

TEST_F(FloatingTextTest, CoinTextShowsPlusTheValue) {
    auto* coin = Take<CoinEffect>(ePrefabPool::CoinEffect);
    ASSERT_NE(coin, nullptr);
    // Naming std::pair in the first entry fixes the element type, and the other braces convert to
    // it. Zero keeps its plus sign too.
    for (auto [value, text] : {std::pair{1, "+1"}, {7, "+7"}, {250, "+250"}, {0, "+0"}}) {
        coin->SetText(value);
        EXPECT_EQ(coin->txtCoin->text, text);
    }
}

TEST_F(FloatingTextTest, CoinPopsRisesFadesAndSwitchesOffWhenTheRiseEnds) {
    auto* coin = Take<CoinEffect>(ePrefabPool::CoinEffect, {2.0f, -1.0f});
    // This return is due long after the coin's own end at 0.85 s, so the checks below show the
    // coin leaving by itself.
    coin->sceneObject()->GetComponent<BasePooling>()->Disable(2.0f);  // as the board asks
    // The child moves, not the pooled root, so its local position starts from zero although the
    // copy was placed at (2, -1).
    Transform* moving = coin->objCoin->transform();
    EXPECT_EQ(Scale(moving), 0.0f);
    EXPECT_EQ(moving->localPosition(), Vector3::Zero());

    Seconds(0.1f);
    EXPECT_NEAR(Scale(moving), 1.1f, 1e-3f);
    EXPECT_NEAR(coin->txtCoin->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(coin->imgCoin->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(moving->localPosition().y, 0.0f, 1e-4f);  // the rise waits 0.1 s
    Seconds(0.1f);
    EXPECT_NEAR(Scale(moving), 1.0f, 1e-3f);
    Seconds(0.1f);  // 0.3 s
    EXPECT_NEAR(coin->txtCoin->color.a, 1.0f, 1e-3f);
    EXPECT_EQ(coin->txtCoin->color.r, 1.0f);  // white
    // At 0.3 s the rise has run for 0.2 s of its 0.75 s, having waited 0.1 s: t is about 0.267,
    // the eased share 1 - 0.733 * 0.733 = 0.462, and the height about 1.16 of 2.5.
    const float t = 0.2f / 0.75f;             // of the rise, eased out-quad
    EXPECT_NEAR(moving->localPosition().y, 2.5f * (1.0f - (1.0f - t) * (1.0f - t)), 1e-3f);
    Seconds(0.5f);  // 0.8 s
    EXPECT_NEAR(coin->txtCoin->color.a, 0.0f, 1e-3f);
    EXPECT_NEAR(coin->imgCoin->color.a, 0.0f, 1e-3f);
    // Already invisible, but the object stays on until the rise finishes at 0.1 + 0.75 = 0.85 s.
    EXPECT_TRUE(Live(coin));
    Seconds(0.1f);  // 0.9 s: the rise ended at 0.85 s and took the effect away
    EXPECT_FALSE(Live(coin));
    EXPECT_NEAR(moving->localPosition().y, 2.5f, 1e-3f);
    EXPECT_TRUE(coin->sceneObject()->GetComponent<BasePooling>()->IsInPool());
    EXPECT_FALSE(coin->riseSequence().IsActive());

    // The next hand-out starts from the bottom, small and clear again.
    auto* again = Take<CoinEffect>(ePrefabPool::CoinEffect);
    ASSERT_EQ(again, coin);
    // The last life left the child at 2.5, so zero here means the hand-out resets it.
    EXPECT_EQ(again->objCoin->transform()->localPosition(), Vector3::Zero());
    EXPECT_EQ(Scale(again->objCoin->transform()), 0.0f);
    EXPECT_EQ(again->txtCoin->color.a, 0.0f);
}

TEST_F(FloatingTextTest, CoinReturnedEarlyKillsItsSequences) {
    auto* coin = Take<CoinEffect>(ePrefabPool::CoinEffect);
    Seconds(0.4f);
    Tween pop = coin->popSequence(), fade = coin->fadeSequence(), rise = coin->riseSequence();
    // Only the rise is required to be running here: the scale had already settled at 0.2 s, so the
    // pop may be over.
    EXPECT_TRUE(rise.IsActive());
    const float y = coin->objCoin->transform()->localPosition().y;
    coin->sceneObject()->GetComponent<BasePooling>()->Disable();
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(rise.IsActive());
    EXPECT_EQ(coin->objCoin->transform()->localPosition().y, y);
}

namespace {
// The combo text with the game's audio manager in the scene.
class ComboTextSoundTest : public AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        // The prefabs are registered before the pool is added, in the same order as in
        // EffectsPoolTest.
        BoardEffects::RegisterPrefabs();
        pool = SceneObject::Create("PoolingManager")->AddComponent<Ombrix::ObjectPool::PoolingManager>();
    }
    void TearDown() override {
        PrefabRegistry::Clear();
        AudioSceneTest::TearDown();
    }
    Ombrix::ObjectPool::PoolingManager* pool = nullptr;
};
}  // namespace

TEST_F(ComboTextSoundTest, SettingTheComboPlaysTheComboSoundOnce) {
    auto* combo = pool->GetObject(ePrefabPool::TextComboFx)->sceneObject()->GetComponent<TextCombo>();
    // Plays are counted from here, so any sound made during setup or the hand-out does not matter.
    const size_t before = PlayCount();
    combo->SetTextCombo(2);
    ASSERT_EQ(PlayCount(), before + 1);
    EXPECT_EQ(Played(before).back(), "combo_text");
    // 90 frames are 1.5 s, which covers the pop and the whole fade.
    Frames(90);
    EXPECT_EQ(PlayCount(), before + 1);  // nothing more as it plays out
}
