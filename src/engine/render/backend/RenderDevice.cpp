#include "engine/render/backend/RenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::Engine {

TextureResource::~TextureResource() {
    ReleaseNative();
    if (pending) SDL_FreeSurface(pending);
}

void TextureResource::ReleaseNative() {
    if (native) SDL_DestroyTexture(native);
    native = nullptr;
}

RenderDevice& RenderDevice::Get() {
    static RenderDevice device;
    return device;
}

void RenderDevice::Attach(SDL_Renderer* renderer, SDL_Surface* screen, int logicalWidth, int logicalHeight) {
    if (renderer_) Detach();
    renderer_ = renderer;
    screen_ = screen;
    logicalWidth_ = logicalWidth;
    logicalHeight_ = logicalHeight;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    target_ = nullptr;
}

void RenderDevice::Detach() {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    target_ = nullptr;
    shapes_.Clear();
    text_.Clear();
    for (auto& weak : tracked_)
        if (auto resource = weak.lock()) resource->ReleaseNative();
    tracked_.clear();
    for (auto& [path, resource] : content_) resource->ReleaseNative();
    renderer_ = nullptr;
    screen_ = nullptr;
}

TextureResource* RenderDevice::SetTarget(TextureResource* target) {
    TextureResource* previous = target_;
    if (!renderer_) return previous;
    SDL_Texture* native = target ? Native(*target) : nullptr;
    if (target && !native) return previous;
    SDL_SetRenderTarget(renderer_, native);
    target_ = target;
    return previous;
}

int RenderDevice::targetWidth() const {
    return target_ ? target_->width : logicalWidth_;
}
int RenderDevice::targetHeight() const {
    return target_ ? target_->height : logicalHeight_;
}

float RenderDevice::density() const {
    if (!renderer_ || target_) return 1.0f;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return std::max(std::min(sx, sy), 0.01f);
}

void RenderDevice::Track(const std::shared_ptr<TextureResource>& resource) {
    std::erase_if(tracked_, [](auto& weak) { return weak.expired(); });
    tracked_.push_back(resource);
}

std::shared_ptr<TextureResource> RenderDevice::LoadContent(const std::string& contentPath) {
    auto it = content_.find(contentPath);
    if (it != content_.end()) return it->second;
    auto resource = std::make_shared<TextureResource>();
    resource->contentPath = contentPath;
    if (!Content::Exists(contentPath)) {
        Log::Error("Image '" + contentPath + "' is missing from the content folder");
        resource->failed = true;
    } else if (SDL_Surface* surface = IMG_Load(Content::PathOf(contentPath).c_str())) {
        resource->width = surface->w;
        resource->height = surface->h;
        resource->pending = surface;
    } else {
        Log::Error("Image '" + contentPath + "' cannot be read: " + IMG_GetError());
        resource->failed = true;
    }
    content_[contentPath] = resource;
    return resource;
}

SDL_Texture* RenderDevice::Native(TextureResource& r) {
    if (r.native || r.failed || !renderer_) return r.native;
    if (r.renderTarget) {
        r.native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, r.width,
                                     r.height);
    } else {
        SDL_Surface* surface = r.pending;
        r.pending = nullptr;
        if (!surface && !r.contentPath.empty()) surface = IMG_Load(Content::PathOf(r.contentPath).c_str());
        if (!surface && r.source)
            surface = SDL_CreateRGBSurfaceWithFormatFrom(r.source->bytes().data(), r.source->width(),
                                                         r.source->height(), 32, r.source->width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            r.native = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
    }
    if (!r.native) {
        Log::Error("Cannot make a texture" +
                   (r.contentPath.empty() ? std::string() : " for '" + r.contentPath + "'") + ": " +
                   SDL_GetError());
        r.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(r.native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.native, SDL_ScaleModeLinear);
    return r.native;
}

void RenderDevice::NextFrame() {
    ++frame_;
    shapes_.Trim(frame_ - 1);
    text_.Trim(frame_ - 1);
}

}  // namespace Ombrix::Engine
