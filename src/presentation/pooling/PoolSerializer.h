#pragma once

#include <string>

#include "presentation/pooling/ItemPooling.h"

namespace Ombrix::ObjectPool {

// One kind of the pool table, by its enumeration name ("Knife").
struct PoolSerializer {
    std::string key;
    ObjectPool::ItemPooling ItemPooling;
};

}  // namespace Ombrix::ObjectPool
