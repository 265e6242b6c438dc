/*
 * Answers merges with pooled effects, sounds and coins. AddCombo pays coins in level mode, then
 * shows either a praise word or a combo text, while ShowVfxCombo plays a burst. The effects come
 * through Pooled, which gives null without a PoolingManager, and the callers then skip the effect.
 * The texts share currentPositionCombo, which moves down a row per text until ResetPosition, and
 * texts_, which lets ClearSpot free a row.
 */
#include "gameplay/board/ComboPraise.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/core/Random.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/board/BoardSetup.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/effects/TextCombo.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;
using Ombrix::Audio::eSoundName;
using Ombrix::ObjectPool::BasePooling;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::PoolingManager;

namespace {

// Combo texts of a chain stack down a row each.
constexpr float kRowHeight = 0.8f;

BasePooling* Pooled(ePrefabPool kind, Vector3 position, Vector3 scale = Vector3::Zero()) {
    if (!PoolingManager::IsInstanceValid()) return nullptr;
    return PoolingManager::Instance()->GetObject(kind, nullptr, position, scale);
}

}  // namespace

void ComboPraise::AddCombo(int32_t combo, Vector3 positionContact, bool levelMode) {
    if (levelMode) {
        // Kept inside int: a tuned factor times a long combo must not overflow the conversion.
        int n = int(std::clamp(coinEarnCombo * float(combo), 0.0f, 1e9f));
        if (BasePooling* coin = Pooled(ePrefabPool::CoinEffect, positionContact)) {
            // What this combo pays, not the template's "+1".
            if (auto* text = coin->sceneObject()->GetComponent<CoinEffect>()) text->SetText(n);
            coin->Disable(2.0f);
        }
        // Payment does not depend on the coin effect having been shown. A factor of 2.5 at combo 3
        // gives 7.5, which the conversion cuts to 7 coins.
        if (GameData::IsInstanceValid()) GameData::Instance()->AddCurrency(ItemResourceType::Coin, n);
    }
    bool left = Random::Range(0.0f, 1.0f) >= 0.5f;
    Vector2 lo = left ? setup_.minPosSpawnEffectComboLeft : setup_.minPosSpawnEffectComboRight;
    Vector2 hi = left ? setup_.maxPosSpawnEffectComboLeft : setup_.maxPosSpawnEffectComboRight;
    float x = Random::Range(lo.x, hi.x);
    float y = Random::Range(lo.y, hi.y);
    // Combos 4, 5 and 6 have their own word, and 7 or more share the last one. This branch returns
    // before the row moves, so praise leaves the text stack where it is.
    if (combo >= 4) {
        ePrefabPool kind = combo == 4   ? ePrefabPool::NiceVfx
                           : combo == 5 ? ePrefabPool::GoodVfx
                           : combo == 6 ? ePrefabPool::GreatVfx
                                        : ePrefabPool::FantasticVfx;
        eSoundName voice = combo == 4   ? eSoundName::NiceVoice
                           : combo == 5 ? eSoundName::GoodVoice
                           : combo == 6 ? eSoundName::GreatVoice
                                        : eSoundName::FantasticVoice;
        if (BasePooling* praise = Pooled(kind, {x, y, 0.0f})) praise->Disable(2.0f);
        GameFeedback::Shot(eSoundName::ComboText);
        GameFeedback::Shot(voice);
        return;
    }
    // Moved before use, so the first text after ResetPosition stands 0.8 below firstPositionCombo
    // and the second 1.6 below.
    currentPositionCombo.y -= kRowHeight;
    ClearSpot(currentPositionCombo);
    if (BasePooling* text = Pooled(ePrefabPool::TextComboFx, currentPositionCombo)) {
        // "<combo> COMBO" in the player's language, with the combo sound.
        if (auto* shown = text->sceneObject()->GetComponent<TextCombo>()) shown->SetTextCombo(combo);
        text->Disable(1.0f);
        texts_.emplace_back(text);
    }
}

void ComboPraise::ClearSpot(Vector3 at) {
    std::erase_if(texts_, [&](const Ref<BasePooling>& ref) {
        BasePooling* text = ref.Get();
        // Texts that are gone or already inactive leave the list in the same pass, which keeps it
        // from growing with finished ones.
        if (!text || !text->sceneObject()->activeInHierarchy()) return true;
        // Only the height is compared: a text less than 0.4 away, half a row, is in the way, and
        // neighbouring rows stay.
        if (std::fabs(text->transform()->position().y - at.y) >= kRowHeight * 0.5f) return false;
        text->Disable();
        return true;
    });
}

void ComboPraise::ShowVfxCombo(Vector3 posVfx, float scale) {
    ePrefabPool kind = Random::Range(0, 2) == 1 ? ePrefabPool::VfxMerge : ePrefabPool::VfxMergeNormal;
    if (BasePooling* vfx = Pooled(kind, posVfx, {scale, scale, scale})) vfx->Disable(2.0f);
}

void ComboPraise::ResetPosition() {
    currentPositionCombo = setup_.firstPositionCombo;
}
