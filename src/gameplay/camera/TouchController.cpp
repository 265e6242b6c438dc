/*
 * While the pointer is held, moves its object to the pointer's world x each frame and keeps y and
 * z.
 */
#include "gameplay/camera/TouchController.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"

using namespace Ombrix::Engine;

void TouchController::Update() {
    Camera* camera = myCamera.Get();
    if (!camera || !Input::GetPointer()) return;
    Vector2 s = Input::PointerPosition();
    Vector3 world = camera->ScreenToWorldPoint({s.x, s.y, 0.0f});
    Vector3 p = transform()->position();
    transform()->SetPosition({world.x, p.y, p.z});
}
