#pragma once

#include "engine/core/Component.h"

// Stands in for the loss popup: shown over a lost board, a tap plays again.
class GameOverScreen : public Ombrix::Engine::Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    bool armed_ = false;
};
