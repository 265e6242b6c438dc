#pragma once

namespace Ombrix::Engine::UI {

// A corner, edge middle or centre of a rect: where texts and laid-out children align.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace Ombrix::Engine::UI
