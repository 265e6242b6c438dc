/*
 * Turns the shapes of a draw list into coloured, indexed triangles. Each shape first becomes one
 * outline with an offset direction per point; fills and strokes are then built from copies of that
 * outline shifted by different distances. BuildOutline must run before the drawing steps, which
 * share outline_, normals_ and closed_ and overwrite the scratch lists a_ to d_. Output is only
 * appended, fill before stroke, so drawing in index order puts the stroke on top.
 */
#include "engine/anim/SkeletonMesher.h"

#include <algorithm>
#include <cmath>

namespace Ombrix::Engine {

namespace {
Vector2 Perp(Vector2 v) {
    return {-v.y, v.x};
}
// Shoelace sum, positive for counter-clockwise points with y up: the unit square (0,0), (1,0),
// (1,1), (0,1) gives 1, and -1 in reverse order.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}
}  // namespace

int SkeletonMesher::Segments(float radius, float degrees) const {
    float tol = std::max(tolerance, 1e-4f);
    // A chord across angle s lies r(1 - cos(s/2)) from its arc, which gives the widest step within
    // tolerance. Radius 10 with tolerance 0.01 allows about 0.0894 radians, so a full turn takes
    // 71 segments.
    float step = radius > tol ? 2.0f * std::acos(std::max(-1.0f, 1.0f - tol / radius)) : kPi;
    int n = int(std::ceil(std::fabs(degrees) * kDeg2Rad / std::max(step, 1e-3f)));
    // At least one segment per 45 degrees keeps tiny curves recognisable; 256 bounds the vertices
    // of huge ones.
    return std::clamp(n, std::max(2, int(std::fabs(degrees) / 45.0f)), 256);
}

void SkeletonMesher::Add(const SkeletonDrawList& list) {
    for (const SkeletonDrawItem& item : list.items) Add(list, item);
}

void SkeletonMesher::BuildOutline(const SkeletonDrawList& list, const SkeletonDrawItem& item) {
    outline_.clear();
    closed_ = true;
    switch (item.shape) {
        case SkeletonDrawShape::Circle:
        case SkeletonDrawShape::Ellipse: {
            int n = std::max(8, Segments(std::max(item.radii.x, item.radii.y), 360.0f));
            for (int i = 0; i < n; ++i) {
                float t = 2.0f * kPi * float(i) / float(n);
                Vector2 p{item.radii.x * std::cos(t), item.radii.y * std::sin(t)};
                outline_.push_back(item.centre + p.Rotated(item.rotation));
            }
            break;
        }
        case SkeletonDrawShape::RoundedRect: {
            // A larger corner radius would make hx or hy negative and the corner arcs would cross.
            float r = std::min(item.cornerRadius, std::min(item.radii.x, item.radii.y));
            float hx = item.radii.x - r, hy = item.radii.y - r;
            const Vector2 corners[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
            int n = r > 0.0f ? Segments(r, 90.0f) : 0;
            // Corner c sweeps from 90c to 90c + 90 degrees, and the straight sides come from
            // joining the arcs. With r = 0 each corner gives a single point.
            for (int c = 0; c < 4; ++c) {
                for (int i = 0; i <= n; ++i) {
                    float t = (90.0f * float(c) + (n > 0 ? 90.0f * float(i) / float(n) : 0.0f)) * kDeg2Rad;
                    Vector2 p = corners[c] + Vector2{r * std::cos(t), r * std::sin(t)};
                    outline_.push_back(item.centre + p.Rotated(item.rotation));
                }
            }
            break;
        }
        case SkeletonDrawShape::Polygon:
        case SkeletonDrawShape::Polyline: {
            const Vector2* p = list.PointsOf(item);
            outline_.assign(p, p + item.pointCount);
            closed_ = item.shape == SkeletonDrawShape::Polygon || item.closed;
            break;
        }
    }
    // Drop repeated points, which have no direction.
    auto same = [](Vector2 a, Vector2 b) { return (a - b).SqrLength() < 1e-12f; };
    outline_.erase(std::unique(outline_.begin(), outline_.end(), same), outline_.end());
    // A closed outline joins last to first by itself, so a repeated first point would leave an
    // edge of no length.
    if (closed_ && outline_.size() > 1 && same(outline_.front(), outline_.back())) outline_.pop_back();
    // Counter-clockwise order is what makes a positive offset point outward.
    if (closed_ && SignedArea(outline_) < 0.0f) std::reverse(outline_.begin(), outline_.end());

    // Offset directions: the mean of the adjacent edge normals, lengthened so that an offset of d moves
    // both edges by d (limited at sharp corners).
    size_t n = outline_.size();
    normals_.assign(n, Vector2{});
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed_ || i > 0, hasNext = closed_ || i + 1 < n;
        Vector2 e0 = hasPrev ? (outline_[i] - outline_[(i + n - 1) % n]).Normalized() : Vector2{};
        Vector2 e1 = hasNext ? (outline_[(i + 1) % n] - outline_[i]).Normalized() : Vector2{};
        // An open end has one edge, which serves as both, so the line ends square.
        if (!hasPrev) e0 = e1;
        if (!hasNext) e1 = e0;
        // Outward for a counter-clockwise outline is to the right of the direction of travel.
        Vector2 n0 = -Perp(e0), n1 = -Perp(e1);
        Vector2 m = (n0 + n1).Normalized();
        // Where a line doubles back the two normals cancel, so the second edge's normal stands in.
        if (m.SqrLength() < 1e-12f) m = n1;
        float c = Vector2::Dot(m, n1);
        // c is the cosine of half the turn. A right angle has c = 0.707 and a normal 1.414 long;
        // the floor of 0.35 limits spikes to 2.857 times the offset.
        normals_[i] = m * (1.0f / std::max(c, 0.35f));
    }
}

void SkeletonMesher::Offset(float distance, std::vector<Vector2>& out) const {
    out.resize(outline_.size());
    for (size_t i = 0; i < outline_.size(); ++i) out[i] = outline_[i] + normals_[i] * distance;
}

// Joins a[i] to b[i], so both lists need the same length, and neither may be empty because n - 1
// is unsigned. Four pairs give four quads when closed, three when open.
void SkeletonMesher::Strip(const std::vector<Vector2>& a, Color ca, const std::vector<Vector2>& b, Color cb,
                           bool closed) {
    int base = int(vertices.size());
    size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        vertices.push_back({a[i], ca});
        vertices.push_back({b[i], cb});
    }
    size_t quads = closed ? n : n - 1;
    for (size_t i = 0; i < quads; ++i) {
        int a0 = base + int(2 * i), b0 = a0 + 1;
        int a1 = base + int(2 * ((i + 1) % n)), b1 = a1 + 1;
        indices.insert(indices.end(), {a0, b0, b1, a0, b1, a1});
    }
}

// The solid fan stops half a feather inside the outline and the rim ends half a feather outside,
// which centres the fade on the true edge.
void SkeletonMesher::FillArea(Color color, float edgeFeather) {
    Offset(-0.5f * edgeFeather, a_);
    int base = int(vertices.size());
    for (Vector2 p : a_) vertices.push_back({p, color});
    for (size_t i = 1; i + 1 < a_.size(); ++i)
        indices.insert(indices.end(), {base, base + int(i), base + int(i) + 1});
    if (edgeFeather > 0.0f) {
        Offset(0.5f * edgeFeather, b_);
        Strip(a_, color, b_, color.WithAlpha(0.0f), true);
    }
}

void SkeletonMesher::Ring(float inner, float outer, Color color, float edgeFeather) {
    // Solid between inner and outer, fading to clear over edgeFeather centred on either edge.
    float width = outer - inner, mid = 0.5f * (inner + outer);
    // Width 4 with feather 1 gives half = 1.5: solid from -1.5 to 1.5, clear at -2.5 and 2.5.
    float half = 0.5f * std::max(width - edgeFeather, 0.0f);
    Color solid = color;
    // A line thinner than the feather has no solid core, so it gets fainter instead: width 0.5
    // with feather 1 halves the alpha.
    if (width < edgeFeather) solid.a *= width / std::max(edgeFeather, 1e-6f);
    Offset(inner - 0.5f * edgeFeather, a_);
    Offset(mid - half, b_);
    Offset(mid + half, c_);
    Offset(outer + 0.5f * edgeFeather, d_);
    if (edgeFeather > 0.0f) Strip(a_, solid.WithAlpha(0.0f), b_, solid, closed_);
    if (half > 0.0f) Strip(b_, solid, c_, solid, closed_);
    if (edgeFeather > 0.0f) Strip(c_, solid, d_, solid.WithAlpha(0.0f), closed_);
}

void SkeletonMesher::Cap(Vector2 centre, Vector2 direction, float radius, Color color) {
    // A half disc beyond an open end, feathered like the line.
    int n = Segments(radius + feather, 180.0f);
    Vector2 side = Perp(direction);
    // These radii and the alpha scaling below match the offsets in Ring, so the cap meets the end
    // of the line without a step.
    float inner = std::max(radius - 0.5f * feather, 0.0f), outer = radius + 0.5f * feather;
    Color solid = color;
    if (2.0f * radius < feather) solid.a *= 2.0f * radius / std::max(feather, 1e-6f);
    a_.clear();
    b_.clear();
    for (int i = 0; i <= n; ++i) {
        float t = kPi * float(i) / float(n);
        Vector2 dir = side * std::cos(t) + direction * std::sin(t);
        a_.push_back(centre + dir * inner);
        b_.push_back(centre + dir * outer);
    }
    int base = int(vertices.size());
    vertices.push_back({centre, solid});
    for (Vector2 p : a_) vertices.push_back({p, solid});
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {base, base + 1 + i, base + 2 + i});
    if (feather > 0.0f) Strip(a_, solid, b_, solid.WithAlpha(0.0f), false);
}

void SkeletonMesher::StrokeOpen(float width, Color color) {
    float radius = 0.5f * width;
    Ring(-radius, radius, color, feather);
    size_t n = outline_.size();
    // Both ends need a neighbour at a different place to get a direction; Add's size check and the
    // removal of repeated points provide it.
    Cap(outline_[0], (outline_[0] - outline_[1]).Normalized(), radius, color);
    Cap(outline_[n - 1], (outline_[n - 1] - outline_[n - 2]).Normalized(), radius, color);
}

void SkeletonMesher::Add(const SkeletonDrawList& list, const SkeletonDrawItem& item) {
    BuildOutline(list, item);
    if (outline_.size() < 2) return;
    bool area = item.shape != SkeletonDrawShape::Polyline;
    if (area && outline_.size() < 3) return;
    // Under a stroke the fill keeps a hard edge, since the stroke is drawn over it.
    if (area && item.HasFill()) FillArea(item.fill, item.HasStroke() ? 0.0f : feather);
    if (!item.HasStroke()) return;
    if (closed_)
        Ring(-0.5f * item.strokeWidth, 0.5f * item.strokeWidth, item.stroke, feather);
    else
        StrokeOpen(item.strokeWidth, item.stroke);
}

}  // namespace Ombrix::Engine
