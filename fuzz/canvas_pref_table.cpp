// The screen table reader: any bytes as CanvasPrefTable.json.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/platform/Content.h"
#include "ui/stack/CanvasPrefTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = Ombrix::Engine::Content::ParseJson(FuzzInput::Text(data, size), error);
    if (!json) return 0;
    Ombrix::UIManager::CanvasPrefTable table;
    if (!Ombrix::UIManager::CanvasPrefTable::FromJson(*json, table, error)) {
        // A refused table must come back empty, so entries read before the error can't be taken
        // for a whole table.
        if (!table.Serializers.empty()) std::abort();
        return 0;
    }
    // Looks up each key the reader kept; with a repeated key this only proves that some entry
    // answers to it.
    for (const auto& entry : table.Serializers)
        if (table.Find(entry.key) == nullptr) std::abort();
    return 0;
}
