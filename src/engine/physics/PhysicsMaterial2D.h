#pragma once

namespace Ombrix::Engine {

// Surface of a collider. Friction mixes as sqrt(a * b), bounciness as max(a, b).
struct PhysicsMaterial2D {
    float friction = 0.4f;    // Coulomb coefficient, usually 0..1
    float bounciness = 0.0f;  // restitution, 0 (no bounce) .. 1 (elastic)
};

}  // namespace Ombrix::Engine
