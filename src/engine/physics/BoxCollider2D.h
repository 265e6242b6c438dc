#pragma once

#include "engine/physics/Collider2D.h"

namespace Ombrix::Engine {

// A rectangle, scaled with the object and turned by the object's rotation plus its own angle.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }  // metres, before scaling
    void SetSize(Vector2 size);
    float angle() const { return angle_; }  // degrees, relative to the object
    void SetAngle(float degrees);

    ColliderGeometry WorldGeometry() const override;

private:
    Vector2 size_{1.0f, 1.0f};
    float angle_ = 0.0f;
};

}  // namespace Ombrix::Engine
