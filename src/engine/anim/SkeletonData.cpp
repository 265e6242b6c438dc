#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <atomic>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/anim/SkeletonJson.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

namespace Ombrix::Engine {

namespace {
// Threads that read and parse skeleton files at once in LoadAll.
constexpr size_t kLoadThreads = 4;

std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    // Never destroyed: at exit the process gives its memory back at once, where freeing every skeleton's
    // bones, meshes and timelines one by one took milliseconds.
    static auto* cache = new std::map<std::string, std::shared_ptr<const SkeletonData>>;
    return *cache;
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

void SkeletonData::LoadAll(const std::vector<std::string>& contentPaths) {
    struct Parsed {
        bool cached = false;
        std::shared_ptr<const SkeletonData> data;
        std::string error;
    };
    auto& cache = Cache();
    std::vector<Parsed> parsed(contentPaths.size());
    for (size_t i = 0; i < contentPaths.size(); ++i) parsed[i].cached = cache.count(contentPaths[i]) != 0;
    // Each worker takes the next path and writes only its own slot; the cache is left to this thread.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < contentPaths.size();) {
            Parsed& p = parsed[i];
            if (p.cached) continue;
            if (auto json = Content::TryReadTable(contentPaths[i], p.error))
                p.data = SkeletonJson::Parse(*json, contentPaths[i], p.error);
        }
    };
#ifdef __EMSCRIPTEN__
    work();
#else
    std::vector<std::thread> threads;
    for (size_t t = 1; t < std::min(kLoadThreads, contentPaths.size()); ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
#endif
    for (size_t i = 0; i < contentPaths.size(); ++i) {
        if (parsed[i].cached) continue;
        cache[contentPaths[i]] = parsed[i].data;
        if (!parsed[i].data) {
            ContentFault::Raise(parsed[i].error);
            return;
        }
    }
}

void SkeletonData::ClearCache() {
    Cache().clear();
}

}  // namespace Ombrix::Engine
