#pragma once

namespace Ombrix::Engine {
class SceneObject;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace Ombrix::Engine

// The warning line near the top of the container: a red-pink dashed line with a soft glow, `width` units
// long and centred on its object. It is one sprite renderer, so the board can blink it by tweening its
// colour's alpha. Built inactive: the board shows it when fruits pile up.
class WarningLineArt {
public:
    static constexpr unsigned kColor = 0xFF4D7A;

    static Ombrix::Engine::SpriteRenderer* Build(Ombrix::Engine::Transform* parent, float width);
    // White dashes with a faint halo on a clear ground, `width` x `height` units at `pixelsPerUnit`.
    static Ombrix::Engine::Texture DashTexture(float width, float height, float pixelsPerUnit);
};
