#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// The warning zone near the top of the container: counts fruits inside and blinks the warning line while
// two or more are there.
class CheckWarning : public Ombrix::Engine::Component {
public:
    int32_t numberFruitInWarning = 0;

    void OnTriggerEnter(Ombrix::Engine::Collider2D* other) override;
    void OnTriggerExit(Ombrix::Engine::Collider2D* other) override;

private:
    void Changed();
};
