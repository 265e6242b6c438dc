#pragma once

#include <cstdint>
#include <vector>

namespace Ombrix::Engine {
class SceneObject;
}

namespace Ombrix::Engine::UI {

// What CanvasGroup::AllowsInteraction answers for one object, for callers that ask every frame: the objects
// that hold groups, from the object upwards, are found once and kept while no object anywhere changes parent
// and no group is made or destroyed; the groups' flags and enabled states are read at every call.
class CanvasGroupChain {
public:
    bool AllowsInteraction(const SceneObject* object);

private:
    const SceneObject* object_ = nullptr;
    uint64_t hierarchy_ = 0;
    uint64_t groups_ = 0;
    std::vector<const SceneObject*> holders_;
};

}  // namespace Ombrix::Engine::UI
