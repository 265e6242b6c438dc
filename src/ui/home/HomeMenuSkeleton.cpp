/*
 * Starts a named animation on a skeleton, through MixSkinManager when it exists and otherwise
 * directly on track 0.
 */
#include "ui/home/HomeMenuSkeleton.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "presentation/anim/MixSkinManager.h"

using namespace Ombrix::Engine;

bool HomeMenuSkeleton::Play(SkeletonGraphic* ske, const std::string& name, bool loop,
                            std::function<void()> onComplete) {
    if (!ske || !ske->valid() || !ske->HasAnimation(name)) {
        // Also reached when the skeleton lacks this animation; onComplete is then dropped without
        // being called.
        Log::Warning(FormatText("{0} is null", name));
        return false;
    }
    if (MixSkinManager::IsInstanceValid()) {
        MixSkinManager::Instance()->SetAnimation(ske, name, loop, 1.0f, std::move(onComplete));
        // True only means the request was handed over; the manager's outcome is not checked.
        return true;
    }
    TrackEntry* entry = ske->state()->SetAnimation(0, name, loop);
    if (entry && onComplete)
        entry->onComplete = [callback = std::move(onComplete)](TrackEntry&) { callback(); };
    return entry != nullptr;
}
