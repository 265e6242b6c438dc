/*
 * Loads the level list from content in one conversion; a failed check or conversion is logged and
 * returns an empty list instead of an exception.
 */
#include "data/LevelData.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

using Ombrix::Engine::Content;
using Ombrix::Engine::Log;

LevelData LevelData::Load(const std::string& path) {
    LevelData data;
    auto json = Content::ReadJson(path);
    if (!json) return data;  // logged by Content
    auto list = json->is_object() ? json->find("listLevelDataFruit") : json->end();
    if (!json->is_object() || list == json->end() || !list->is_array()) {
        Log::Error("Level list '" + path + "' has no listLevelDataFruit array");
        return data;
    }
    try {
        // An exception from one level's conversion discards the whole list, so later levels never
        // move to another position.
        data.listLevelDataFruit = list->get<std::vector<FruitOrder>>();
    } catch (const std::exception& e) {
        Log::Error("Level list '" + path + "' is malformed: " + e.what());
        data.listLevelDataFruit.clear();
    }
    return data;
}
