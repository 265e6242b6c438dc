#include "engine/anim/SkeletonData.h"

#include "engine/anim/SkeletonJson.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

namespace Ombrix::Engine {

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

int SkeletonData::FindBoneIndex(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::FindSlotIndex(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    return FindSkinShared(skinName).get();
}

std::shared_ptr<const Skin> SkeletonData::FindSkinShared(const std::string& skinName) const {
    for (const auto& skin : skins)
        if (skin->name() == skinName) return skin;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& animation : animations)
        if (animation.name == animationName) return &animation;
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& contentPath) {
    auto& cache = Cache();
    if (auto it = cache.find(contentPath); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    // Skeletons are part of the game: a missing or damaged one is a content fault.
    if (auto json = Content::ReadTable(contentPath)) {
        std::string error;
        data = SkeletonJson::Parse(*json, contentPath, error);
        if (!data) ContentFault::Raise(error);
    }
    cache[contentPath] = data;
    return data;
}

void SkeletonData::ClearCache() {
    Cache().clear();
}

}  // namespace Ombrix::Engine
