#pragma once

#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"

// Fades a text renderer together with its outline and shadow, which keep their own share of the alpha
// (an outline at 0.6 stays at 0.6 of the text's alpha).
class TextFade {
public:
    TextFade() = default;
    // Takes the outline and shadow alphas the text has now as their full strength.
    explicit TextFade(Ombrix::Engine::TextRenderer* text);

    float Get() const;
    void Set(float alpha) const;

private:
    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> text_;
    float outlineAlpha_ = 1.0f;
    float shadowAlpha_ = 1.0f;
};
