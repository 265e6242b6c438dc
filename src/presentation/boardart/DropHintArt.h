#pragma once

namespace Ombrix::Engine {
class SceneObject;
class Transform;
}  // namespace Ombrix::Engine

// The endless mode's drop hint under the container: a cream plaque with a line of dots, arrows at both
// ends and a hand that slides along it while the hint is shown, and a text line ("Label", a TextRenderer)
// that the board fills in the player's language. The straight form runs flat; the curved one arcs, for
// screens whose bottom edge lies far below the plaque. Both are built inactive.
class DropHintArt {
public:
    static constexpr float kWidth = 10.6f;
    static constexpr float kHeight = 2.1f;

    static Ombrix::Engine::SceneObject* BuildStraight(Ombrix::Engine::Transform* parent, float y);
    static Ombrix::Engine::SceneObject* BuildCurved(Ombrix::Engine::Transform* parent, float y);
};
