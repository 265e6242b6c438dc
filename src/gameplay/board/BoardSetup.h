#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"

// The board's scene: what the scene set-up places and links once. The board's parts read it; nothing
// writes it during play.
struct BoardSetup {
    Ombrix::Engine::Ref<Ombrix::Engine::Transform> parentOfListFruit;
    float minX = -5.5f;  // inner walls of the container, world units
    float maxX = 5.5f;
    float deltaX = 0.02f;  // gap kept between the aimed fruit and a wall
    Ombrix::Engine::Ref<Ombrix::Engine::Transform> startPosition;
    float deadY = 4.0f;  // world units
    Ombrix::Engine::Ref<Ombrix::Engine::Camera> myCamera;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> line;
    Ombrix::Engine::Ref<Ombrix::Engine::Renderer2D> lineWarning;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> mascotCloudObj;
    // How far the cloud's centre may go either way, so that all of it stays on screen.
    float cloudMinX = -1e9f, cloudMaxX = 1e9f;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonAnimation> mascotSke;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> effectMascotDisable;
    // Where combo texts start, and the two areas where praise appears.
    Ombrix::Engine::Vector3 firstPositionCombo;
    Ombrix::Engine::Vector2 minPosSpawnEffectComboLeft, maxPosSpawnEffectComboLeft;
    Ombrix::Engine::Vector2 minPosSpawnEffectComboRight, maxPosSpawnEffectComboRight;

    // `x` kept between the walls for a fruit of radius `r`.
    float ClampX(float x, float r) const {
        float lo = minX + r + deltaX, hi = maxX - r - deltaX;
        if (x < lo) return lo;
        if (x > hi) return hi;
        return x;
    }
};
