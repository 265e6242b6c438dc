#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Affine2D.h"

namespace Ombrix::Engine {

// One bone of a skeleton instance: its current local values and its world transform after
// Skeleton::UpdateWorldTransform.
struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Affine2D world{};

    Vector2 WorldPosition() const { return {world.tx, world.ty}; }
    // Direction of the bone's x axis in world space, degrees.
    float WorldRotation() const { return std::atan2(world.c, world.a) * kRad2Deg; }
    Vector2 LocalToWorld(Vector2 local) const { return world.Apply(local); }
    Vector2 WorldToLocal(Vector2 worldPoint) const { return world.Inverse().Apply(worldPoint); }
    void SetToSetupPose() {
        x = data->x;
        y = data->y;
        rotation = data->rotation;
        scaleX = data->scaleX;
        scaleY = data->scaleY;
    }
};

}  // namespace Ombrix::Engine
