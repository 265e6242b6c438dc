/*
 * Stages moments of play on the drawn board and photographs them. Each test builds the board,
 * spawns effects from the pool, lets a set number of frames pass and calls Shot, then requires
 * that no error was logged. Frames are the clock, at sixty to the second, so the counts between a
 * spawn and a shot decide which instant of an animation the picture catches.
 */
#include "BoardLookScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/effects/TextCombo.h"
#include "presentation/pooling/VfxPooling.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::VfxPooling;

// The board as a player sees it, effects caught mid-animation. Run with ORCHARD_SHOTS_DIR=<folder> to keep
// the pictures and look at them; without it these check that everything builds and draws without a
// complaint.

TEST_F(BoardLookScene, BoardWithBurstsAndTexts) {
    // The spawns are staggered so that each effect is well visible in the one shot: by then the
    // combo text is 3 + 9 + 3 + 6 = 21 frames old, the coin 18, the normal burst 9 and the other
    // burst 6.
    BuildBoard();
    warning->sceneObject()->SetActive(true);
    Frames(2);
    Spawn(ePrefabPool::TextComboFx, {-0.5f, 1.6f})->sceneObject()->GetComponent<TextCombo>()->SetTextCombo(2);
    Frames(3);
    Spawn(ePrefabPool::CoinEffect, {2.6f, -1.6f})->sceneObject()->GetComponent<CoinEffect>()->SetText(3);
    Frames(9);
    Spawn(ePrefabPool::VfxMergeNormal, {3.6f, -3.2f}, 0.9f);
    Frames(3);
    Spawn(ePrefabPool::VfxMerge, {-1.45f, -5.1f}, 1.5f);
    Frames(6);
    Shot("board_effects");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BoardLookScene, MergeBurstsOverTime) {
    BuildBoard();
    Frames(2);
    // Four fruit sizes, the soft and the juicy burst, caught at three moments.
    const float scales[] = {0.52f, 1.07f, 1.72f, 3.06f};
    // Even indices take the normal burst and odd ones the other, so scales 0.52 and 1.72 go to the
    // first, 1.07 and 3.06 to the second. The shots fall 4, 12 and 26 frames after the spawn.
    const Vector2 at[] = {{-3.3f, 3.5f}, {2.6f, 3.0f}, {-2.4f, -2.5f}, {2.2f, -3.6f}};
    for (int i = 0; i < 4; ++i)
        Spawn(i % 2 ? ePrefabPool::VfxMerge : ePrefabPool::VfxMergeNormal, at[i], scales[i]);
    Frames(4);
    Shot("merge_a");
    Frames(8);
    Shot("merge_b");
    Frames(14);
    Shot("merge_c");
    EXPECT_EQ(Errors(), 0);
}

class PraiseLook : public BoardLookScene, public ::testing::WithParamInterface<ePrefabPool> {};

TEST_P(PraiseLook, PopsInAndRests) {
    BuildBoard();
    // The parameter's name goes into the file name, so the four runs do not overwrite each other's
    // pictures.
    const std::string name = Ombrix::ObjectPool::ePrefabPoolName(GetParam());
    Spawn(GetParam(), {-1.8f, 1.2f});
    Frames(9);
    Shot(name + "_a");
    Frames(21);
    Shot(name + "_b");
    EXPECT_EQ(Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(BoardEffects, PraiseLook,
                         ::testing::Values(ePrefabPool::NiceVfx, ePrefabPool::GoodVfx, ePrefabPool::GreatVfx,
                                           ePrefabPool::FantasticVfx));

TEST_F(BoardLookScene, TrailToAnOrder) {
    BuildBoard();
    // The cast is unchecked and relies on the trail's pooled component being a VfxPooling.
    auto* vfx = static_cast<VfxPooling*>(Spawn(ePrefabPool::EffectTrail, {-1.5f, -4.0f}));
    vfx->ParticleSystem()->colorOverLifetime =
        Gradient::Between(Color::FromHex(0xE5394B), Color::FromHex(0xFF8F9A));
    // Needs at least one child particle system on the trail; the child gets its own gradient,
    // apart from the root's.
    vfx->Childs()[0]->colorOverLifetime = Gradient::Between(Color::FromHex(0xFF8F9A), Color::White());
    Tweens::Path(vfx->transform(),
                 {Vector3{-1.5f, -4.0f, 0.0f}, Vector3{1.0f, -2.0f, 0.0f}, Vector3{3.8f, 8.5f, 0.0f}}, 0.6f)
        .SetEase(Ease::OutQuad);
    // 18 frames are 0.3 s, half of the path's 0.6 s. With the out-quad ease the trail is then 1 -
    // 0.5 * 0.5 = 0.75 of the way along.
    Frames(18);
    Shot("trail");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BoardLookScene, WholeContainerOnAWiderView) {
    // The larger orthographic size shows more of the world around the same container.
    BuildBoard(10.6f);
    warning->sceneObject()->SetActive(true);
    Frames(2);
    Shot("board_wide");
    EXPECT_EQ(Errors(), 0);
}
