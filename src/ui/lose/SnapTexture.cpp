#include "ui/lose/SnapTexture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

using namespace Ombrix::Engine;

Texture SnapTexture::CaptureScreenshot(Camera* captureCamera, Vector2 size, bool disableCam,
                                       bool withScreen) {
    Image pixels = CaptureImage(captureCamera, size, disableCam, withScreen);
    return pixels.empty() ? Texture() : Texture::FromImage(pixels);
}

Image SnapTexture::CaptureImage(Camera* captureCamera, Vector2 size, bool disableCam, bool withScreen) {
    Camera* camera = captureCamera ? captureCamera : Camera::main();
    if (!camera) {
        Log::Error("SnapTexture: no camera to take the picture with");
        return {};
    }
    camera->sceneObject()->SetActive(true);
    int w = int(size.x), h = int(size.y);
    Image pixels;
    if (w > 0 && h > 0) {
        RenderTexture target(w, h);
        OffscreenOptions options;
        options.camera = camera;
        options.clearColor = camera->backgroundColor.WithAlpha(1.0f);
        options.screenLayers = withScreen;
        if (RenderSystem::Get().RenderToTexture(target, options)) pixels = target.ReadPixels();
    }
    if (disableCam) camera->sceneObject()->SetActive(false);
    return pixels;
}
