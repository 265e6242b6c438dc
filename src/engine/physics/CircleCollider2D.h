#pragma once

#include "engine/physics/Collider2D.h"

namespace Ombrix::Engine {

// A circle; its world radius follows the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }  // metres, before scaling
    void SetRadius(float radius);

    ColliderGeometry WorldGeometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Ombrix::Engine
