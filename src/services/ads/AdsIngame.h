#pragma once

#include "engine/core/Component.h"

// On an in-game ad slot: hides its object as soon as it starts, so the slot stays empty.
class AdsIngame : public Ombrix::Engine::Component {
public:
    void Start() override;
};
