#pragma once

namespace Ombrix::Engine {
class SceneObject;
class Transform;
}  // namespace Ombrix::Engine
class ShapeArt;

// The look of the fruit container: a soft wooden crate with a see-through back panel, two walls and a
// floor. Visuals only; the board adds the colliders. The root's origin is the middle of the floor's top
// face: the inner space runs from x = -innerWidth / 2 to +innerWidth / 2 and from y = 0 up to wallHeight.
class ContainerArt {
public:
    static constexpr float kWallThickness = 0.45f;

    struct Parts {
        Ombrix::Engine::SceneObject* root = nullptr;
        ShapeArt* back = nullptr;
        ShapeArt* leftWall = nullptr;
        ShapeArt* rightWall = nullptr;
        ShapeArt* floor = nullptr;
    };

    // `floorHeight`: thickness of the floor below the inner space; `wallHeight`: height of the walls
    // above the floor's top face. World units.
    static Parts Build(Ombrix::Engine::Transform* parent, float innerWidth, float floorHeight,
                       float wallHeight);
};
