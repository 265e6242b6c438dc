#pragma once

#include <string>
#include <vector>

namespace Ombrix::ObjectPool {

// Resource paths of one kind's variant templates, in variant order.
struct ItemPooling {
    std::vector<std::string> resourcePaths;
};

}  // namespace Ombrix::ObjectPool
