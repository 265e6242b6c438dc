/*
 * Reads the catalogue with the shared JSON templates; Get wraps Load in a single shared instance.
 */
#include "data/ItemResourceData.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

using Ombrix::Engine::Content;
using Ombrix::Engine::Log;

ItemResourceData ItemResourceData::Load(const std::string& path) {
    ItemResourceData data;
    auto json = Content::ReadJson(path);
    if (!json) return data;  // logged by Content
    std::string error;
    auto list = json->is_object() ? json->find("listItemResource") : json->end();
    if (!json->is_object() || list == json->end()) {
        Log::Error("Item resource catalogue '" + path + "' has no listItemResource");
        return data;
    }
    if (!Ombrix::SaveData::Json::Read(*list, data.listItemResource, error, "listItemResource")) {
        Log::Error("Item resource catalogue '" + path + "' is malformed: " + error);
        // Read fills the list pair by pair: a failure at the third pair leaves two behind.
        data.listItemResource.Clear();
    }
    return data;
}

const ItemResourceData& ItemResourceData::Get() {
    // Built once, on the first call; a failed load is kept too and leaves it empty.
    static const ItemResourceData data = Load();
    return data;
}
