#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The warning zone near the top of the container: counts fruits inside and blinks the warning line while
// two or more are there.
class CheckWarning : public Ombrix::Engine::Component {
public:
    int32_t numberFruitInWarning = 0;

    void OnTriggerEnter(Ombrix::Engine::Collider2D* other) override;
    void OnTriggerExit(Ombrix::Engine::Collider2D* other) override;
    void Update() override;

private:
    // Forgets fruits that left the board without an exit report (returned to the pool).
    void Prune();
    void Changed();

    std::vector<Ombrix::Engine::Ref<Ombrix::Engine::Collider2D>> inside_;
};
