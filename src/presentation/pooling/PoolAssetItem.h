#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "presentation/pooling/ePrefabPool.h"

namespace Ombrix::ObjectPool {

// One kind in the manager's own table: its variant templates, in variant order, and how many copies of
// each the manager makes when it starts. Each template builds an object that carries a BasePooling.
struct PoolAssetItem {
    std::string _key = "None";
    ePrefabPool key = ePrefabPool::None;
    std::vector<const Engine::Prefab*> ListPooling;
    int32_t amount = 10;
};

}  // namespace Ombrix::ObjectPool
