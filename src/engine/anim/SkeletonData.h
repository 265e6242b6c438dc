#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for the root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color{};
    std::string attachment;  // shown in the setup pose; empty for none
};

// The shared, immutable description of a skeleton: bones, slots in draw order, skins and animations.
// Loaded once per content path and shared by every instance (Load caches it).
class SkeletonData {
public:
    std::string name;  // the content path it came from
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const Skin>> skins;
    std::vector<Animation> animations;
    float defaultMix = 0.0f;                                     // seconds
    std::map<std::pair<std::string, std::string>, float> mixes;  // (from, to) -> seconds

    int FindBoneIndex(const std::string& boneName) const;
    int FindSlotIndex(const std::string& slotName) const;
    const Skin* FindSkin(const std::string& skinName) const;
    std::shared_ptr<const Skin> FindSkinShared(const std::string& skinName) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(const std::string& animationName) const;

    // The data at a content path, loaded and parsed on first use. Null (with a logged reason) when the
    // file is missing or malformed; the failure is remembered until ClearCache.
    static std::shared_ptr<const SkeletonData> Load(const std::string& contentPath);
    // Load of each path in turn, up to the first that fails, with the files read and parsed on a few
    // threads at once.
    static void LoadAll(const std::vector<std::string>& contentPaths);
    static void ClearCache();
};

}  // namespace Ombrix::Engine
