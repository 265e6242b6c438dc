/*
 * Loads the content tables in turn and reports whether a fault was raised on the way. The loaders'
 * results are not looked at here; ContentFault carries the verdict. The skeletons come last, and
 * only if the tables passed, because part of their list is read from the fruit catalogue.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "data/LanguageResources.h"
#include "engine/anim/SkeletonData.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "presentation/pooling/PoolingTable.h"
#include "ui/stack/CanvasPrefTable.h"

using namespace Ombrix::Engine;

namespace {
constexpr const char* kSkeletonFolder = "skeletons";

// The skeleton files the game ships, and those the catalogue names.
std::set<std::string> SkeletonPaths() {
    std::set<std::string> paths;
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Content::PathOf(kSkeletonFolder), ec)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".json")
            paths.insert(std::string(kSkeletonFolder) + "/" + file.filename().string());
    }
    // Adds the catalogue's names even when no such file was listed, so a missing skeleton is still
    // asked for; the set drops repeated paths.
    for (const AFruit& fruit : FruitCatalog().listInfoFruit) paths.insert(fruit.skeletonDataAsset);
    return paths;
}
}  // namespace

bool ContentCheck::Run() {
    FruitCatalog();
    Ombrix::ObjectPool::PoolingTable::Load();
    Ombrix::UIManager::CanvasPrefTable::Load();
    LanguageResources::Load();
    Localization::Load();
    if (!ContentFault::Raised()) {
        const std::set<std::string> paths = SkeletonPaths();
        SkeletonData::LoadAll({paths.begin(), paths.end()});
    }
    return !ContentFault::Raised();
}
