// The skeleton reader: any bytes as a skeleton file. A skeleton it accepts is then worn, animated and posed
// as the game does, so that values the reader lets through cannot hang or break the runtime.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDrawList.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = Content::ParseJson(FuzzInput::Text(data, size), error);
    if (!json) return 0;
    auto skeletonData = SkeletonJson::Parse(*json, "fuzz.json", error);
    if (!skeletonData) {
        if (error.empty()) std::abort();
        return 0;
    }
    Skeleton skeleton(skeletonData);
    if (!skeletonData->skins.empty()) skeleton.SetSkins({skeletonData->skins.front()->name(), "S0"});
    AnimationState state(skeletonData);
    SkeletonDrawList drawList;
    size_t budget = 4;
    for (const Animation& animation : skeletonData->animations) {
        if (budget-- == 0) break;
        state.SetAnimation(0, animation.name, true);
        state.AddAnimation(1, &animation, false, 0.1f);
        for (float step : {0.0f, 0.016f, 0.7f, 3.0f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            drawList = SkeletonDrawList{};
            skeleton.BuildDrawList(drawList);
        }
    }
    return 0;
}
