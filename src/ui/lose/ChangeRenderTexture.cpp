#include "ui/lose/ChangeRenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/lose/SnapTexture.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;

namespace {
Routine SnapLater(ChangeRenderTexture* self) {
    co_await WaitForSecondsRealtime{1.0f};
    self->Snap();
}
}  // namespace

void ChangeRenderTexture::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::Lose,
                                               &ChangeRenderTexture::LoseEventRegisterListener);
}

void ChangeRenderTexture::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::Lose,
                                             &ChangeRenderTexture::LoseEventRegisterListener);
}

void ChangeRenderTexture::LoseEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    snapRoutine_.Stop();
    snapRoutine_ = StartRoutine(SnapLater(this));
}

void ChangeRenderTexture::Snap() {
    if (!takePictures) return;
    // Without its own camera the picture would switch the main camera off.
    if (!_cam) {
        Log::Error("_cam is null");
        return;
    }
    // Drawn at about the size the loss popup shows it, then enlarged: a few milliseconds, not a whole frame's
    // worth of new shape sizes.
    screenshot =
        SnapTexture::CaptureScreenshot(_cam.Get(), {float(width), float(height)}, true, false, kDetail);
    SaveSprite = screenshot;
}

void ChangeRenderTexture::DestroySS() {
    // The sprite is the same picture: both handles go, so the pixels are freed.
    screenshot = {};
    SaveSprite = {};
}
