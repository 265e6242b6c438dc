#pragma once

namespace Ombrix::Engine {
class SceneObject;
}

// Builds the glowing trail a fruit icon leaves on its way to a customer order (EffectTrail): a main
// system of soft glow dots and one child of sparks. Both start white and take their colour from their
// colour over lifetime, which the gameplay screen sets per fruit.
class TrailPrefab {
public:
    static void Build(Ombrix::Engine::SceneObject& root);
};
