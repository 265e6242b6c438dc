/*
 * Converts pool kinds to their names and back through one constant table. Both functions scan it
 * from the top, one comparing values and the other comparing text, so a kind added to the
 * enumeration needs an entry here too.
 */
#include "presentation/pooling/ePrefabPool.h"

#include <array>
#include <utility>

namespace Ombrix::ObjectPool {

namespace {
// Spelling out the pair type gives the array one element type to deduce, and #n keeps the text
// identical to the enumerator.
#define POOL_NAME(n)                           \
    std::pair<ePrefabPool, std::string_view> { \
        ePrefabPool::n, #n                     \
    }
constexpr std::array kNames = {
    POOL_NAME(None),
    POOL_NAME(ItemRewardUIShow),
    POOL_NAME(ItemShowUIPrefab),
    POOL_NAME(ItemShowSpritePrefab),
    POOL_NAME(ToastDisplayItem),
    POOL_NAME(Fruit0),
    POOL_NAME(Fruit1),
    POOL_NAME(Fruit2),
    POOL_NAME(Fruit3),
    POOL_NAME(Fruit4),
    POOL_NAME(Fruit5),
    POOL_NAME(Fruit6),
    POOL_NAME(Fruit7),
    POOL_NAME(SpawnNewFruit),
    POOL_NAME(Fruit8),
    POOL_NAME(Fruit9),
    POOL_NAME(Fruit10),
    POOL_NAME(VfxMerge),
    POOL_NAME(VfxMergeNormal),
    POOL_NAME(NiceVfx),
    POOL_NAME(FantasticVfx),
    POOL_NAME(TextComboFx),
    POOL_NAME(Knife),
    POOL_NAME(EffectTrail),
    POOL_NAME(GreatVfx),
    POOL_NAME(GoodVfx),
    POOL_NAME(Plate),
    POOL_NAME(CoinEffect),
};
#undef POOL_NAME
}  // namespace

std::string ePrefabPoolName(ePrefabPool value) {
    for (auto& [v, name] : kNames)
        if (v == value) return std::string(name);
    // A value of 28 comes out as "28", and ePrefabPoolFromName does not turn such text back into a
    // value.
    return std::to_string(int32_t(value));
}

std::optional<ePrefabPool> ePrefabPoolFromName(std::string_view name) {
    for (auto& [v, n] : kNames)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace Ombrix::ObjectPool
