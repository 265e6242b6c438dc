#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "presentation/pooling/ePrefabPool.h"

// Colours a particle system takes over its lifetime: between two colours.
struct FruitEffectColor {
    Ombrix::Engine::Color colorMin = Ombrix::Engine::Color::White();
    Ombrix::Engine::Color colorMax = Ombrix::Engine::Color::White();
};

// The body of one fruit kind as the template builds it.
struct FruitBodySettings {
    float radius = 0.5f;  // world units; the collider's radius
    float mass = 1.0f;    // kg
    float friction = 0.4f;
    float bounciness = 0.1f;
};

// One kind's entry in the fruit catalogue.
struct AFruit {
    int32_t id = 0;
    Ombrix::ObjectPool::ePrefabPool typePrefab = Ombrix::ObjectPool::ePrefabPool::None;
    float forceBomb = 0.0f;    // strength of the merge blast when this kind is made by a merge
    float scaleEffect = 1.0f;  // scale of the burst where this kind merges or is cleared
    FruitEffectColor colorStartEffect;
    FruitEffectColor colorVfx;
    std::string skeletonDataAsset;  // content path of the kind's skeleton
    float numberScaleUI = 1.0f;     // scale of the kind's UI icon
    std::string name;               // display name ("Watermelon")
    FruitBodySettings body;
};
