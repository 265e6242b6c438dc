/*
 * Renders a camera once into an off-screen target and hands the result back as pixels or as a
 * texture. CaptureScreenshot leaves the drawing to CaptureImage and, for a reduced detail, uses
 * Resized to bring the smaller picture up to the requested size. Failure travels as an empty
 * image, which CaptureScreenshot turns into an empty texture.
 */
#include "ui/lose/SnapTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

using namespace Ombrix::Engine;

Texture SnapTexture::CaptureScreenshot(Camera* captureCamera, Vector2 size, bool disableCam, bool withScreen,
                                       float detail) {
    if (detail >= 1.0f || detail <= 0.0f) {
        Image pixels = CaptureImage(captureCamera, size, disableCam, withScreen);
        return pixels.empty() ? Texture() : Texture::FromImage(pixels);
    }
    int w = int(size.x), h = int(size.y);
    // The floor can give 0, so each side is held at 1 pixel or more: 1080 x 1920 at 0.5 renders
    // 540 x 960, and 3 x 3 at 0.25 renders 1 x 1.
    Vector2 small{std::max(1.0f, std::floor(size.x * detail)), std::max(1.0f, std::floor(size.y * detail))};
    Image pixels = CaptureImage(captureCamera, small, disableCam, withScreen);
    return pixels.empty() || w <= 0 || h <= 0 ? Texture() : Texture::FromImage(Resized(pixels, w, h));
}

Image SnapTexture::Resized(const Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    Image out(width, height);
    const int sw = image.width(), sh = image.height();
    const std::vector<uint8_t>& src = image.bytes();
    std::vector<uint8_t>& dst = out.bytes();
    const float fx = float(sw) / float(width), fy = float(sh) / float(height);
    for (int y = 0; y < height; ++y) {
        // Pixel centres are mapped, hence the two halves. From 2 rows to 4, fy is 0.5: row 0 gives
        // -0.25, clamped to 0; row 1 gives 0.25, a 75/25 mix of source rows 0 and 1; row 3 gives
        // 1.25, clamped to 1, where y1 stays at 1 too.
        float v = std::clamp((float(y) + 0.5f) * fy - 0.5f, 0.0f, float(sh - 1));
        int y0 = int(v), y1 = std::min(y0 + 1, sh - 1);
        float ty = v - float(y0);
        for (int x = 0; x < width; ++x) {
            float u = std::clamp((float(x) + 0.5f) * fx - 0.5f, 0.0f, float(sw - 1));
            int x0 = int(u), x1 = std::min(x0 + 1, sw - 1);
            float tx = u - float(x0);
            const uint8_t* a = &src[(size_t(y0) * sw + x0) * 4];
            const uint8_t* b = &src[(size_t(y0) * sw + x1) * 4];
            const uint8_t* c = &src[(size_t(y1) * sw + x0) * 4];
            const uint8_t* d = &src[(size_t(y1) * sw + x1) * 4];
            uint8_t* o = &dst[(size_t(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k) {
                float top = a[k] + (b[k] - a[k]) * tx, bottom = c[k] + (d[k] - c[k]) * tx;
                o[k] = uint8_t(top + (bottom - top) * ty + 0.5f);
            }
        }
    }
    return out;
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
    // Runs after a failed render as well. Without disableCam the object stays active, even if it
    // was inactive before the call.
    if (disableCam) camera->sceneObject()->SetActive(false);
    return pixels;
}
