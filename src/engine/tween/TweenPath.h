#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// A Catmull-Rom curve through a list of points, walked at constant speed: `resolution` samples per segment
// make a table of arc lengths that maps progress to a place on the curve.
class TweenPath {
public:
    // Fills `lengths` for `points` (at least one) and returns the curve's length.
    static float Build(const std::vector<Vector3>& points, int resolution, std::vector<float>& lengths);
    // The point at fraction `t` of the length; the first point at 0 and exactly the last one at 1.
    static Vector3 Sample(const std::vector<Vector3>& points, int resolution,
                          const std::vector<float>& lengths, float t);
    // One segment from p1 (u = 0) to p2 (u = 1), shaped by its neighbours p0 and p3.
    static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u);

private:
    static Vector3 OnSegment(const std::vector<Vector3>& points, int segment, float u);
};

}  // namespace Ombrix::Engine
