/*
 * Keeps the canvas scaler matched to the screen's shape. Fit does the work and posts ChangeCamera;
 * Awake and Start call it outright, LateUpdate only when the aspect has changed.
 */
#include "ui/stack/CanvasFollowDevice.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/EventDispatcherExtension.h"

namespace Ombrix::UIManager {

using Engine::UI::Canvas;
using Engine::UI::CanvasScaler;

void CanvasFollowDevice::Awake() {
    Fit();
}

void CanvasFollowDevice::Start() {
    Fit();
}

void CanvasFollowDevice::LateUpdate() {
    Engine::Vector2 screen = Canvas::ScreenSize();
    if (screen == lastScreen_ || screen.y <= 0.0f) return;
    lastScreen_ = screen;
    // A resize that keeps the aspect needs no new fit, as the scaler already follows the size.
    if (screen.x / screen.y != aspect) Fit();
}

void CanvasFollowDevice::Fit() {
    Engine::Vector2 screen = Canvas::ScreenSize();
    lastScreen_ = screen;
    if (screen.y <= 0.0f) return;
    aspect = screen.x / screen.y;
    IsInvert = aspect < 1.0f;
    Engine::Vector2 reference =
        IsInvert ? portraitReference : Engine::Vector2{portraitReference.y, portraitReference.x};
    refAspect = reference.x / reference.y;
    CanvasScaler* scaler = sceneObject()->GetComponent<CanvasScaler>();
    if (!scaler) scaler = sceneObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    // On 1080 x 2400 the aspect 0.45 is below 0.5625, so the width is matched; on 1536 x 2048 it
    // is 0.75, so the height is.
    scaler->matchWidthOrHeight = aspect < refAspect ? 0.0f : 1.0f;
    // What depends on the screen's shape (the board's drop hint) looks again.
    EventDispatcherExtension::PostEvent(this, EventID::ChangeCamera);
}

}  // namespace Ombrix::UIManager
