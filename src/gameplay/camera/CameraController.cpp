/*
 * Derives the visible world size from the camera's orthographic size, which is half the view's
 * height. With size 5 and aspect 0.5 the view is 10 high and 5 wide.
 */
#include "gameplay/camera/CameraController.h"

#include "engine/core/SceneObject.h"

using namespace Ombrix::Engine;

float CameraController::HeightCam() const {
    return 2.0f * CurrentOrthoSizeCam();
}

float CameraController::WidthCam() const {
    return HeightCam() * Camera::aspect();
}

Vector2 CameraController::CurrentCamPos() const {
    Camera* camera = mainCamera.Get();
    return camera ? camera->transform()->position().XY() : Vector2{};
}

float CameraController::CurrentOrthoSizeCam() const {
    Camera* camera = mainCamera.Get();
    return camera ? camera->orthographicSize : 0.0f;
}

void CameraController::ChangeOrthorSizeCamera(float value) {
    if (Camera* camera = mainCamera.Get()) camera->orthographicSize = value;
}
