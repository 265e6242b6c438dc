#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderGeometry.h"

class b2Body;
class b2Fixture;

namespace Ombrix::Engine {

class Collider2D;

// Turns collider geometry into Box2D fixtures on a body, and reshapes them in place.
class FixtureBuilder {
public:
    // Smallest radius or half extent built, in metres (a zero-sized box has no mass and Box2D rejects it).
    static constexpr float kMinExtent = 0.001f;

    // Density, friction and bounciness as Box2D takes them: finite and not negative.
    static float SurfaceValue(float v) { return v > 0.0f && v <= 3.4e38f ? v : 0.0f; }

    // `world` expressed in the frame of a body at `bodyPosition`, turned by `bodyDegrees`.
    static ColliderGeometry ToBodyFrame(const ColliderGeometry& world, Vector2 bodyPosition,
                                        float bodyDegrees);
    static bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b);
    // Edge points with near duplicates removed.
    static std::vector<Vector2> CleanPolyline(const std::vector<Vector2>& points);

    // Adds the fixtures of `collider` with shape `local` (in the body's frame) to `body`, each holding `tag`
    // (a FixtureTag) in its user data.
    static void Build(b2Body* body, const Collider2D& collider, const ColliderGeometry& local, uintptr_t tag,
                      std::vector<b2Fixture*>& out);
    // Changes circle and box fixtures to `local` without removing them (contacts live on); false when the
    // fixtures must be rebuilt instead.
    static bool Reshape(const std::vector<b2Fixture*>& fixtures, const ColliderGeometry& local);
};

}  // namespace Ombrix::Engine
