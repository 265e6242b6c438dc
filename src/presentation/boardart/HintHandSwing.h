#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Moves its object along `path` (local points) and back, over and over, while the object is active; the
// motion stops when it is hidden and starts again from the first point when it shows.
class HintHandSwing : public Ombrix::Engine::Component {
public:
    std::vector<Ombrix::Engine::Vector3> path;
    float seconds = 1.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
