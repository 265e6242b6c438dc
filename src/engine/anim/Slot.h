#pragma once

#include <string>

#include "engine/anim/SkeletonData.h"

namespace Ombrix::Engine {

// One slot of a skeleton instance. `baseColor` and `baseAttachment` are what shows when no animation keys
// the slot (the setup values, or what code set); `color` and `attachment` are the values of the last applied
// pose. Change them through Skeleton so the attachment lookup and the base pose stay current.
struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color baseColor{};
    std::string baseAttachment;
    Color color{};
    std::string attachmentName;
    const SkeletonAttachment* attachment = nullptr;  // resolved through the skin, then the default skin

    const std::string& name() const { return data->name; }
};

}  // namespace Ombrix::Engine
