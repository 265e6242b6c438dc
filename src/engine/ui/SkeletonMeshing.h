#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {
class SceneObject;
}

namespace Ombrix::Engine::UI {

struct ColoredVertex {
    Vector2 position;
    Color color;
};

// The triangles of the SkeletonGraphic on `object`, in canvas world coordinates (logical pixels, y up),
// with soft rims `feather` wide. False when the object has no drawable skeleton. Kept apart from the
// drawing code: the skeleton and the drawing headers each have an affine type of their own.
bool BuildSkeletonGraphicMesh(const SceneObject& object, float feather, std::vector<ColoredVertex>& vertices,
                              std::vector<int>& indices);

}  // namespace Ombrix::Engine::UI
