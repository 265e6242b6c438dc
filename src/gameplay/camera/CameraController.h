/*
 * Gives the screen's edges in world units, worked out from the camera at each call, so a change of
 * size or position shows at once.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "frame/SingletonComponent.h"

// The board's orthographic camera and where the screen's edges lie in world units.
class CameraController : public Ombrix::SingletonComponent<CameraController> {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::Camera> mainCamera;

    float HeightCam() const;
    float WidthCam() const;
    Ombrix::Engine::Vector2 CurrentCamPos() const;
    // With the camera at x = 1 and a view 5 wide, the edges are -1.5 and 3.5.
    float MinPosXWithScreen() const { return CurrentCamPos().x - WidthCam() / 2.0f; }
    float MaxPosXWithScreen() const { return CurrentCamPos().x + WidthCam() / 2.0f; }
    float MinPosYWithScreen() const { return CurrentCamPos().y - HeightCam() / 2.0f; }
    float MaxPosYWithScreen() const { return CurrentCamPos().y + HeightCam() / 2.0f; }
    float CurrentOrthoSizeCam() const;
    void ChangeOrthorSizeCamera(float value);
};
