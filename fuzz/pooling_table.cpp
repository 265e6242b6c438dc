// The pool table reader: any bytes as PoolingTable.json.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/platform/Content.h"
#include "presentation/pooling/PoolingTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = Ombrix::Engine::Content::ParseJson(FuzzInput::Text(data, size), error);
    if (!json) return 0;
    Ombrix::ObjectPool::PoolingTable table;
    if (!Ombrix::ObjectPool::PoolingTable::FromJson(*json, table, error)) {
        // A failed read must not hand back the entries it had already taken in.
        if (!table.Serializers.empty()) std::abort();
        return 0;
    }
    for (const auto& entry : table.Serializers) {
        // An accepted entry names at least one resource path, so code picking from the list has
        // something to pick.
        if (entry.ItemPooling.resourcePaths.empty()) std::abort();
        // The lookup has to know every key that the list holds.
        if (table.Find(entry.key) == nullptr) std::abort();
    }
    return 0;
}
