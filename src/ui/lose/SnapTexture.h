#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {
class Camera;
}

// One off-screen picture of a camera.
class SnapTexture {
public:
    // Renders `captureCamera` (the main camera when null) once into a picture of `size` pixels (truncated)
    // and returns it as a texture the caller owns; the camera's object is activated first and, with
    // `disableCam`, deactivated after. With `withScreen` the screen-space layers (the UI) are in the
    // picture too. An empty texture when there is no camera or nothing can be drawn.
    static Ombrix::Engine::Texture CaptureScreenshot(Ombrix::Engine::Camera* captureCamera,
                                                     Ombrix::Engine::Vector2 size, bool disableCam,
                                                     bool withScreen = false);
    // The same picture as pixels (to encode); empty when nothing can be drawn.
    static Ombrix::Engine::Image CaptureImage(Ombrix::Engine::Camera* captureCamera,
                                              Ombrix::Engine::Vector2 size, bool disableCam,
                                              bool withScreen = false);
};
