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
    // With `detail` below 1 the scene is drawn at that fraction of the size and the picture enlarged to it
    // (softer, and cheaper by the square of the fraction).
    static Ombrix::Engine::Texture CaptureScreenshot(Ombrix::Engine::Camera* captureCamera,
                                                     Ombrix::Engine::Vector2 size, bool disableCam,
                                                     bool withScreen = false, float detail = 1.0f);
    // The same picture as pixels (to encode); empty when nothing can be drawn.
    static Ombrix::Engine::Image CaptureImage(Ombrix::Engine::Camera* captureCamera,
                                              Ombrix::Engine::Vector2 size, bool disableCam,
                                              bool withScreen = false);
    // `image` smoothly scaled to width x height.
    static Ombrix::Engine::Image Resized(const Ombrix::Engine::Image& image, int width, int height);
};
