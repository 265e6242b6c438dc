#pragma once

#include <vector>

#include "presentation/pooling/PoolAssetItem.h"

namespace Ombrix::ObjectPool {

// The kinds the manager sets up when it starts. A kind is listed once; a later entry for it is ignored.
struct PoolAsset {
    std::vector<PoolAssetItem> poolAsset;
};

}  // namespace Ombrix::ObjectPool
