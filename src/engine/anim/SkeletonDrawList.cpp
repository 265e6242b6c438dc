/*
 * Converts bone-space attachments into world-space draw items. Append tints and scales the style,
 * drops what would be invisible, then reduces the shape to a centre, radii and angle, or to a run
 * of transformed points in the shared points array. Items refer to that array by index, so it can
 * grow while the list is being filled.
 */
#include "engine/anim/SkeletonDrawList.h"

#include <cmath>

namespace Ombrix::Engine {

namespace {
Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Semi-axes and angle (degrees) of the image of the unit circle under the linear map [[a, b], [c, d]].
void EllipseOf(float a, float b, float c, float d, Vector2& radii, float& degrees) {
    // Splits the map into a rotating part of size q and a mirroring part of size r; the semi-axes
    // are their sum and difference, the longer one first. For a = 1, d = 3, b = c = 0: q = 2, r =
    // 1, radii {3, 1}, angle 90 degrees.
    float e = 0.5f * (a + d), f = 0.5f * (a - d), g = 0.5f * (c + b), h = 0.5f * (c - b);
    float q = std::sqrt(e * e + h * h), r = std::sqrt(f * f + g * g);
    float a1 = std::atan2(g, f), a2 = std::atan2(h, e);
    radii = {q + r, std::fabs(q - r)};
    degrees = 0.5f * (a2 + a1) * kRad2Deg;
}
}  // namespace

void SkeletonDrawList::Append(const SkeletonAttachment& att, const Affine2D& world, Color tint, int slot) {
    SkeletonDrawItem item;
    item.slot = slot;
    item.fill = Tinted(att.fill, tint);
    item.stroke = Tinted(att.stroke, tint);
    item.strokeWidth = att.strokeWidth * world.UniformScale();
    if (!item.HasFill() && !item.HasStroke()) return;

    switch (att.shape) {
        case AttachmentShape::Circle:
        case AttachmentShape::Ellipse: {
            float r = att.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
            // Linear part of world · rotate(rotation) · scale(radii).
            float a = (world.a * cs + world.b * sn) * att.radii.x,
                  b = (-world.a * sn + world.b * cs) * att.radii.y;
            float c = (world.c * cs + world.d * sn) * att.radii.x,
                  d = (-world.c * sn + world.d * cs) * att.radii.y;
            EllipseOf(a, b, c, d, item.radii, item.rotation);
            item.centre = world.Apply(att.centre);
            // The tolerance is relative to the longer axis: 50 by 49.996 is a circle, 50 by 49.99
            // an ellipse. The floor keeps it above zero for an empty radius.
            bool round = std::fabs(item.radii.x - item.radii.y) <= 1e-4f * std::max(item.radii.x, 1e-6f);
            item.shape = round ? SkeletonDrawShape::Circle : SkeletonDrawShape::Ellipse;
            if (round) item.rotation = 0.0f;
            break;
        }
        case AttachmentShape::RoundedRect: {
            Vector2 ux = world.ApplyVector(Vector2{att.radii.x, 0.0f}.Rotated(att.rotation));
            Vector2 uy = world.ApplyVector(Vector2{0.0f, att.radii.y}.Rotated(att.rotation));
            float hx = ux.Length();
            item.shape = SkeletonDrawShape::RoundedRect;
            item.centre = world.Apply(att.centre);
            item.rotation = std::atan2(ux.y, ux.x) * kRad2Deg;
            // The half height is the parallelogram's area over its half width, so shear does not
            // stretch it: ux = (4, 0) and uy = (1, 2) give 2, not 2.24. A zero width avoids the
            // division.
            item.radii = {hx, hx > 0.0f ? std::fabs(ux.x * uy.y - ux.y * uy.x) / hx : uy.Length()};
            item.cornerRadius =
                std::min(att.cornerRadius * world.UniformScale(), std::min(item.radii.x, item.radii.y));
            break;
        }
        case AttachmentShape::Polygon:
        case AttachmentShape::Arc:
        case AttachmentShape::Polyline: {
            bool area =
                att.shape == AttachmentShape::Polygon || (att.shape == AttachmentShape::Arc && att.closed);
            item.shape = area ? SkeletonDrawShape::Polygon : SkeletonDrawShape::Polyline;
            item.closed = area || att.closed;
            if (!area) item.fill = Color::Clear();  // open lines are stroked only
            // Tested again because the fill may just have been cleared, and before points are
            // added so that a dropped item leaves none behind.
            if (!item.HasFill() && !item.HasStroke()) return;
            item.firstPoint = uint32_t(points.size());
            item.pointCount = uint32_t(att.points.size());
            for (Vector2 p : att.points) points.push_back(world.Apply(p));
            break;
        }
    }
    items.push_back(item);
}

}  // namespace Ombrix::Engine
