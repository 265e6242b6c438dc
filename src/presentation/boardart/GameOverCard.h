#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "presentation/boardart/ShapeArt.h"

// The card over a lost board: the whole view dims and a rounded card pops in with a title, the score and
// a pulsing hint ("Tap to play again"). The texts come from the caller. It animates on real time, so it
// moves while the game is paused. UI layer, in world space, centred on its object.
class GameOverCard : public Ombrix::Engine::Component {
public:
    static constexpr float kDimAlpha = 0.55f;
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kPopTime = 0.4f;

    Ombrix::Engine::Ref<ShapeArt> dim;
    Ombrix::Engine::Ref<Ombrix::Engine::Transform> card;
    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> title;
    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> score;
    Ombrix::Engine::Ref<Ombrix::Engine::TextRenderer> hint;

    // Builds the card under `parent`, inactive; `viewSize` is the camera's visible size in world units.
    static GameOverCard* Build(Ombrix::Engine::Transform* parent, Ombrix::Engine::Vector2 viewSize);

    // Sets the texts, activates the card and plays it in.
    void Show(const std::string& titleText, const std::string& scoreText, const std::string& hintText);
    // Switches it off at once.
    void Hide();

    void OnDisable() override;

private:
    void KillTweens();

    Ombrix::Engine::Tween dimTween_;
    Ombrix::Engine::Tween popTween_;
    Ombrix::Engine::Tween hintTween_;
};
