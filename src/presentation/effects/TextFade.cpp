/*
 * Reads and writes one alpha for a text, its outline and its shadow; the last two are multiplied
 * from strengths captured at construction, so repeated Set calls do not compound.
 */
#include "presentation/effects/TextFade.h"

TextFade::TextFade(Ombrix::Engine::TextRenderer* text)
    : text_(text),
      outlineAlpha_(text ? text->style.outlineColor.a : 1.0f),
      shadowAlpha_(text ? text->style.shadowColor.a : 1.0f) {}

float TextFade::Get() const {
    const Ombrix::Engine::TextRenderer* text = text_.Get();
    return text ? text->color.a : 0.0f;
}

void TextFade::Set(float alpha) const {
    Ombrix::Engine::TextRenderer* text = text_.Get();
    if (!text) return;
    text->color.a = alpha;
    text->style.outlineColor.a = outlineAlpha_ * alpha;
    text->style.shadowColor.a = shadowAlpha_ * alpha;
}
