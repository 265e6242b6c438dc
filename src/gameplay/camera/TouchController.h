#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Keeps its object under the player's finger horizontally.
class TouchController : public Ombrix::Engine::Component {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::Camera> myCamera;
    void Update() override;
};
