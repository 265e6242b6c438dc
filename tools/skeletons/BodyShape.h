#pragma once

// A fruit's body outline: an ellipse or a convex polygon around the origin, inside the unit circle.

#include <cmath>
#include <vector>

#include "ArtBuilder.h"

namespace SkeletonArt {

struct BodyShape {
    bool ellipse = true;
    float rx = 1.0f, ry = 1.0f;
    std::vector<P> points;

    static BodyShape Ellipse(float rx, float ry) { return {true, rx, ry, {}}; }
    static BodyShape Polygon(std::vector<P> points) { return {false, 1.0f, 1.0f, std::move(points)}; }

    // Distance from the origin to the outline in the direction `degrees`.
    float RadiusAt(float degrees) const {
        float t = degrees * kPi / 180.0f, c = std::cos(t), s = std::sin(t);
        if (ellipse) return 1.0f / std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));
        float best = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            P a = points[i], b = points[(i + 1) % points.size()];
            // Solve o + u·(c, s) = a + v·(b − a).
            float ex = b.x - a.x, ey = b.y - a.y;
            float det = c * (-ey) - s * (-ex);
            if (std::fabs(det) < 1e-9f) continue;
            float u = (a.x * (-ey) - a.y * (-ex)) / det;
            float v = (c * a.y - s * a.x) / det;
            if (v >= -1e-4f && v <= 1.0001f && u > best) best = u;
        }
        return best;
    }
    P PointAt(float degrees, float fraction = 1.0f) const {
        float t = degrees * kPi / 180.0f;
        return P{std::cos(t), std::sin(t)} * (RadiusAt(degrees) * fraction);
    }
    bool Inside(P p, float fraction) const {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        if (r < 1e-6f) return true;
        return r <= RadiusAt(std::atan2(p.y, p.x) * 180.0f / kPi) * fraction;
    }

    json Shape(const Paint& paint, float scale = 1.0f, P offset = {}) const {
        if (ellipse) return SkeletonArt::Ellipse(offset, rx * scale, ry * scale, 0, paint);
        return SkeletonArt::Polygon(Transformed(points, scale, offset), paint);
    }

    // The parts of a polyline that lie inside the outline shrunk to `fraction`, each as its own line.
    std::vector<std::vector<P>> Clip(const std::vector<P>& line, float fraction) const {
        std::vector<std::vector<P>> runs;
        std::vector<P> run;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            for (int k = 0; k < 8; ++k) {
                P p = line[i] + (line[i + 1] - line[i]) * (float(k) / 8.0f);
                if (Inside(p, fraction)) {
                    run.push_back(p);
                } else if (!run.empty()) {
                    if (run.size() > 2) runs.push_back(run);
                    run.clear();
                }
            }
        }
        if (Inside(line.back(), fraction)) run.push_back(line.back());
        if (run.size() > 2) runs.push_back(run);
        // Thin the points out again.
        for (auto& r : runs) {
            std::vector<P> thin;
            for (size_t i = 0; i < r.size(); i += 4) thin.push_back(r[i]);
            if ((r.size() - 1) % 4 != 0) thin.push_back(r.back());
            r = thin;
        }
        return runs;
    }
};

// A lens-shaped leaf from the origin along +x.
inline std::vector<P> LeafShape(float length, float width, int steps = 10) {
    std::vector<P> points;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        points.push_back({t * length, width * std::sin(kPi * t) * (1.0f - 0.25f * t)});
    }
    for (int i = steps - 1; i > 0; --i) {
        float t = float(i) / float(steps);
        points.push_back({t * length, -width * std::sin(kPi * t) * (1.0f - 0.25f * t)});
    }
    return points;
}

inline std::vector<P> Rotated(std::vector<P> points, float degrees, P offset = {}) {
    for (P& p : points) p = Rot(p, degrees) + offset;
    return points;
}

}  // namespace SkeletonArt
