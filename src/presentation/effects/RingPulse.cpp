/*
 * Draws an expanding, fading ring from the time since activation; OnEnable restarts the clock.
 */
#include "presentation/effects/RingPulse.h"

#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"

void RingPulse::OnEnable() {
    time_ = 0.0f;
}

void RingPulse::Update() {
    time_ += Ombrix::Engine::Time::deltaTime;
}

void RingPulse::Draw(Ombrix::Engine::DrawContext& dc) {
    // Negative during the delay, so nothing is drawn yet; a duration of zero or less counts as 1
    // to avoid dividing by zero.
    float t = (time_ - delay) / (duration > 0.0f ? duration : 1.0f);
    if (t < 0.0f || t >= 1.0f) return;
    float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad
    float radius = startRadius + (endRadius - startRadius) * eased;
    float thickness = startThickness + (endThickness - startThickness) * eased;
    Ombrix::Engine::Color c = color;
    // Halfway through, alpha is still 75%.
    c.a *= 1.0f - t * t;
    dc.DrawCircle({}, radius, thickness, c);
}
