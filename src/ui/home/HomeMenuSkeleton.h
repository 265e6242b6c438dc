#pragma once

#include <functional>
#include <string>

namespace Ombrix::Engine {
class SkeletonGraphic;
}

// Plays the home screen's UI skeletons: through the skin manager when there is one, else straight on the
// renderer's state.
class HomeMenuSkeleton {
public:
    // Track 0 plays `name`; `onComplete` runs at its end (every loop's end when looping). False, with a
    // warning, when the skeleton cannot play it.
    static bool Play(Ombrix::Engine::SkeletonGraphic* ske, const std::string& name, bool loop,
                     std::function<void()> onComplete);
};
