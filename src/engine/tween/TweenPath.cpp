/*
 * An arc-length table turns a fraction of the distance into a place on the curve. Build walks the
 * curve in short chords and stores the running length after each; Sample searches that table and
 * interpolates back to a curve parameter. Both must get the same points and resolution, because an
 * entry's index is what tells its segment.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace Ombrix::Engine {

Vector3 TweenPath::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// The ends get mirrored neighbours, so the curve leaves the first point towards the second.
Vector3 TweenPath::OnSegment(const std::vector<Vector3>& points, int segment, float u) {
    int last = int(points.size()) - 1;
    Vector3 p1 = points[segment];
    Vector3 p2 = points[segment + 1];
    Vector3 p0 = segment > 0 ? points[segment - 1] : p1 * 2.0f - p2;
    Vector3 p3 = segment + 2 <= last ? points[segment + 2] : p2 * 2.0f - p1;
    return CatmullRom(p0, p1, p2, p3, u);
}

float TweenPath::Build(const std::vector<Vector3>& points, int resolution, std::vector<float>& lengths) {
    lengths.clear();
    int segments = int(points.size()) - 1;
    if (segments < 1) return 0.0f;
    resolution = std::max(1, resolution);
    // Entry 0 is the start; 3 points at resolution 10 give 21 entries.
    lengths.push_back(0.0f);
    float total = 0.0f;
    Vector3 previous = points[0];
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= resolution; ++k) {
            Vector3 p = k == resolution ? points[s + 1] : OnSegment(points, s, float(k) / float(resolution));
            total += (p - previous).Length();
            lengths.push_back(total);
            previous = p;
        }
    }
    return total;
}

Vector3 TweenPath::Sample(const std::vector<Vector3>& points, int resolution,
                          const std::vector<float>& lengths, float t) {
    if (points.empty()) return {};
    if (t >= 1.0f || lengths.size() < 2) return points.back();
    if (t <= 0.0f) return points.front();
    resolution = std::max(1, resolution);
    float total = lengths.back();
    if (total <= 0.0f) return points.back();
    float d = t * total;
    // First sample at or beyond d; the place lies between it and the one before.
    size_t j = size_t(std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin());
    // Rounding can put d at the total, where the search returns the end; the clamp keeps j and j -
    // 1 in the table.
    j = std::clamp<size_t>(j, 1, lengths.size() - 1);
    float span = lengths[j] - lengths[j - 1];
    float f = span > 0.0f ? (d - lengths[j - 1]) / span : 0.0f;
    // With resolution 10, j = 14 and f = 0.5, g is 1.35: segment 1 at u = 0.35.
    float g = (float(j - 1) + f) / float(resolution);
    int segments = int(points.size()) - 1;
    // A g equal to the segment count stays in the last segment, at u = 1.
    int segment = std::min(int(g), segments - 1);
    return OnSegment(points, segment, g - float(segment));
}

}  // namespace Ombrix::Engine
