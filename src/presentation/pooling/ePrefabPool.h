#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ombrix::ObjectPool {

// Kinds of pooled objects. Values are stored in templates and content: never renumber.
// A fruit's kind comes from the fruit catalogue, not from the fruit id (SpawnNewFruit sits between
// Fruit7 and Fruit8).
enum class ePrefabPool : int32_t {
    None = 0,
    ItemRewardUIShow = 1,
    ItemShowUIPrefab = 2,
    ItemShowSpritePrefab = 3,
    ToastDisplayItem = 4,
    Fruit0 = 5,
    Fruit1 = 6,
    Fruit2 = 7,
    Fruit3 = 8,
    Fruit4 = 9,
    Fruit5 = 10,
    Fruit6 = 11,
    Fruit7 = 12,
    SpawnNewFruit = 13,
    Fruit8 = 14,
    Fruit9 = 15,
    Fruit10 = 16,
    VfxMerge = 17,
    VfxMergeNormal = 18,
    NiceVfx = 19,
    FantasticVfx = 20,
    TextComboFx = 21,
    Knife = 22,
    EffectTrail = 23,
    GreatVfx = 24,
    GoodVfx = 25,
    Plate = 26,
    CoinEffect = 27,
};

// The enumeration name ("Knife"), or the number as text for a value without a name.
std::string ePrefabPoolName(ePrefabPool value);
// The value named exactly `name`; nothing for an unknown name.
std::optional<ePrefabPool> ePrefabPoolFromName(std::string_view name);

}  // namespace Ombrix::ObjectPool
