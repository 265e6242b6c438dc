/*
 * Turns the pointer's state into moves of the aimed fruit, once per ReadPointer call. It never
 * releases the fruit itself: the true result on a lift leaves that to the caller.
 */
#include "gameplay/board/BoardAim.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/board/AimedFruit.h"

using namespace Ombrix::Engine;

bool BoardAim::ReadPointer(AimedFruit& aimed, Camera* camera) {
    auto worldTouch = [camera] {
        Vector2 s = Input::PointerPosition();
        return camera ? camera->ScreenToWorldPoint({s.x, s.y, 0.0f}) : Vector3{s.x, s.y, 0.0f};
    };
    if (Input::GetPointerDown() && aimed.isCanMoveCurrentFruit) {
        if (Input::IsPointerOverUI()) {
            isPointerUIClick = true;
            return false;
        }
        isTouchEnd = false;
        isPointerUIClick = false;
        MoveFruit(aimed);
    }
    // The flag outlasts the lift; a later press off the UI clears it, provided a fruit can be
    // moved then.
    if (isPointerUIClick) return false;
    if (Input::GetPointer()) {
        touchPosition = worldTouch();
        isTouchEnd = false;
        MoveFruit(aimed);
    }
    if (Input::GetPointerUp()) {
        isTouchEnd = true;
        return MoveFruit(aimed);
    }
    return false;
}

bool BoardAim::MoveFruit(AimedFruit& aimed) {
    if (!isTouchEnd) {
        aimed.MoveTo(touchPosition.x);
        return false;
    }
    return aimed.Current() != nullptr;
}
