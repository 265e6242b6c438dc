/*
 * Wraps a render-target texture and gives it clearing and read-back, each of which borrows the
 * device's current target and puts the previous one back.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

RenderTexture::RenderTexture(int width, int height) {
    auto resource = std::make_shared<TextureResource>();
    // Sizes below 1 are raised to 1, so width() and height() may differ from what was asked for.
    resource->width = std::max(width, 1);
    resource->height = std::max(height, 1);
    resource->renderTarget = true;
    RenderDevice::Get().Track(resource);
    texture_ = Texture(resource);
}

void RenderTexture::Clear(Color color) {
    auto& device = RenderDevice::Get();
    if (!device.ready()) return;
    TextureResource* previous = device.SetTarget(texture_.resource());
    // If the switch did not take, another target is still bound, and clearing would wipe that one.
    if (device.target() == texture_.resource()) {
        Color32 c = Color32::From(color);
        SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(device.renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderClear(device.renderer());
    }
    device.SetTarget(previous);
}

Image RenderTexture::ReadPixels() const {
    auto& device = RenderDevice::Get();
    if (!device.ready()) return {};
    TextureResource* previous = device.SetTarget(texture_.resource());
    Image image;
    if (device.target() == texture_.resource()) {
        image = Image(width(), height());
        if (SDL_RenderReadPixels(device.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes().data(),
                                 width() * 4) != 0)
            image = Image();
    }
    device.SetTarget(previous);
    return image;
}

}  // namespace Ombrix::Engine
