#pragma once

namespace Ombrix::Engine {
class SceneObject;
}
class ShapeArt;

// Builds the pooled board texts: the combo counter (TextCombo) and the coin amount (CoinEffect).
class FloatingTextPrefabs {
public:
    static void BuildTextCombo(Ombrix::Engine::SceneObject& root);
    static void BuildCoinEffect(Ombrix::Engine::SceneObject& root);
    // The coin icon, drawn as shapes, centred on the origin with this radius.
    static void DrawCoin(ShapeArt& art, float radius);
};
