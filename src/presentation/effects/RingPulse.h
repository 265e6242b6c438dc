#pragma once

#include "engine/render/Renderer2D.h"

// A ring that bursts outwards and fades, from each activation (a shock ring under a merge burst). Drawn
// in local units, so it follows the object's scale; runs on game time.
class RingPulse : public Ombrix::Engine::Renderer2D {
public:
    float startRadius = 0.3f;
    float endRadius = 1.6f;
    float startThickness = 0.25f;
    float endThickness = 0.02f;
    float duration = 0.35f;
    float delay = 0.0f;

    // Seconds since activation.
    float elapsed() const { return time_; }

    void OnEnable() override;
    void Update() override;
    void Draw(Ombrix::Engine::DrawContext& context) override;

private:
    float time_ = 0.0f;
};
