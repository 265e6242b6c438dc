#pragma once

#include <string>
#include <vector>

#include "presentation/pooling/ePrefabPool.h"

// The board's pooled effects: their prefab paths (as the pooling table names them) and one call that
// registers every one of them.
class BoardEffects {
public:
    // "Pool/<Kind>" for the effect kinds built here; empty for any other kind.
    static std::string PrefabPath(Ombrix::ObjectPool::ePrefabPool kind);
    // The kinds built here: merge bursts, praise, combo and coin texts, the order trail.
    static const std::vector<Ombrix::ObjectPool::ePrefabPool>& Kinds();
    // Registers the prefabs of every kind above (again replaces them).
    static void RegisterPrefabs();
};
