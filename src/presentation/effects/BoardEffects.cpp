/*
 * Ties each board effect kind to a builder function and registers it under a path made from the
 * kind's name. Kinds() decides which kinds have a path, and RegisterPrefabs() asks PrefabPath()
 * for it, so registration depends on that list.
 */
#include "presentation/effects/BoardEffects.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "presentation/effects/FloatingTextPrefabs.h"
#include "presentation/effects/MergeBurstPrefabs.h"
#include "presentation/effects/PraisePrefabs.h"
#include "presentation/effects/TrailPrefab.h"

using Ombrix::Engine::Prefab;
using Ombrix::Engine::PrefabRegistry;
using Ombrix::Engine::SceneObject;
using Ombrix::ObjectPool::ePrefabPool;

// Built on the first call and shared afterwards, so the returned reference stays valid.
const std::vector<ePrefabPool>& BoardEffects::Kinds() {
    static const std::vector<ePrefabPool> kinds = {
        ePrefabPool::VfxMerge,    ePrefabPool::VfxMergeNormal, ePrefabPool::NiceVfx,
        ePrefabPool::GoodVfx,     ePrefabPool::GreatVfx,       ePrefabPool::FantasticVfx,
        ePrefabPool::TextComboFx, ePrefabPool::CoinEffect,     ePrefabPool::EffectTrail};
    return kinds;
}

std::string BoardEffects::PrefabPath(ePrefabPool kind) {
    const auto& kinds = Kinds();
    // A kind added to RegisterPrefabs() but not to Kinds() would be registered under an empty
    // path, so change both together.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return {};
    return "Pool/" + Ombrix::ObjectPool::ePrefabPoolName(kind);
}

void BoardEffects::RegisterPrefabs() {
    // Path and prefab name both come from the kind, which keeps them in step.
    auto add = [](ePrefabPool kind, std::function<void(SceneObject&)> build) {
        PrefabRegistry::Register(PrefabPath(kind), Prefab{Ombrix::ObjectPool::ePrefabPoolName(kind), build});
    };
    add(ePrefabPool::VfxMerge, MergeBurstPrefabs::BuildJuicy);
    add(ePrefabPool::VfxMergeNormal, MergeBurstPrefabs::BuildSoft);
    // The praise builder also needs a style, so a lambda supplies it and leaves the one-argument
    // form that add expects.
    add(ePrefabPool::NiceVfx, [](SceneObject& o) { PraisePrefabs::Build(o, PraisePrefabs::Nice()); });
    add(ePrefabPool::GoodVfx, [](SceneObject& o) { PraisePrefabs::Build(o, PraisePrefabs::Good()); });
    add(ePrefabPool::GreatVfx, [](SceneObject& o) { PraisePrefabs::Build(o, PraisePrefabs::Great()); });
    add(ePrefabPool::FantasticVfx,
        [](SceneObject& o) { PraisePrefabs::Build(o, PraisePrefabs::Fantastic()); });
    add(ePrefabPool::TextComboFx, FloatingTextPrefabs::BuildTextCombo);
    add(ePrefabPool::CoinEffect, FloatingTextPrefabs::BuildCoinEffect);
    add(ePrefabPool::EffectTrail, TrailPrefab::Build);
}
