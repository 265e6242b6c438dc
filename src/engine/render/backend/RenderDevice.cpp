/*
 * Keeps the textures that live on the attached SDL renderer. Attach takes the renderer and fits
 * the logical screen into its output; Native makes a resource's texture and its smaller mips when
 * first asked. Detach frees these textures but leaves the resource records, from which Native can
 * build new ones. SetTarget switches drawing between a render texture and the screen, and
 * NextFrame advances the frame number by which the caches trim. Detach must run before the
 * renderer is destroyed, because SDL frees a renderer's textures along with it.
 */
#include "engine/render/backend/RenderDevice.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/backend/PngReader.h"

namespace Ombrix::Engine {

TextureResource::~TextureResource() {
    ReleaseNative();
    if (pending) SDL_FreeSurface(pending);
}

// Size, path and source stay, and the null `native` is what tells Native to build the texture
// again.
void TextureResource::ReleaseNative() {
    if (native) SDL_DestroyTexture(native);
    for (SDL_Texture* mip : mips) SDL_DestroyTexture(mip);
    native = nullptr;
    mips.clear();
}

namespace {
// Half the size, each texel the average of four (weighted by alpha, so edges do not darken).
SDL_Surface* Halve(SDL_Surface* source) {
    // An odd last row or column is dropped (5 texels give 2). A side of 1 stays 1, and the clamps
    // below then read the same texel twice.
    int w = std::max(source->w / 2, 1), h = std::max(source->h / 2, 1);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_LockSurface(source);
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(2 * x + dx, source->w - 1), sy = std::min(2 * y + dy, source->h - 1);
                    // Needs an RGBA32 source, whose bytes lie in R, G, B, A order; Native converts
                    // to it before the first call.
                    const uint8_t* p =
                        static_cast<const uint8_t*>(source->pixels) + sy * source->pitch + sx * 4;
                    float a = p[3] / 255.0f;
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += p[3];
                }
            uint8_t* q = static_cast<uint8_t*>(out->pixels) + y * out->pitch + x * 4;
            float alpha = sum[3] / 255.0f;
            // One opaque texel of red 200 beside three clear ones gives a sum of 200 and an alpha
            // of 1, so red stays 200 while the stored alpha becomes 255 / 4, rounded to 64.
            for (int c = 0; c < 3; ++c)
                q[c] = alpha > 0.0f ? uint8_t(std::lround(std::min(sum[c] / alpha, 255.0f))) : 0;
            q[3] = uint8_t(std::lround(sum[3] / 4.0f));
        }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(source);
    return out;
}

// Shortest side a mip may have. A 256x64 image gets mips of 128x32 and 64x16, then stops.
constexpr int kSmallestMip = 16;
}  // namespace

RenderDevice& RenderDevice::Get() {
    static RenderDevice device;
    return device;
}

void RenderDevice::Attach(SDL_Renderer* renderer, SDL_Surface* screen, int logicalWidth, int logicalHeight) {
    // SDL textures belong to the renderer that made them, so those of an earlier one go first.
    if (renderer_) Detach();
#if defined(__GLIBC__)
    // Texture pixels (the software renderer keeps them in memory) are large and come and go with the caches.
    // From this size on they get pages of their own, which go back to the system when dropped, instead of
    // growing a heap that a later small block keeps from shrinking. A set threshold also stops glibc from
    // raising it after each large free.
    constexpr int kOwnPagesFrom = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
    renderer_ = renderer;
    screen_ = screen;
    logicalWidth_ = logicalWidth;
    logicalHeight_ = logicalHeight;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    target_ = nullptr;
    FitScreen();
}

SDL_Surface* RenderDevice::drawnSurface() const {
    if (!software_) return nullptr;
    if (screen_) return screen_;
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

SDL_Texture* RenderDevice::Upload(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             surface->w, surface->h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        SDL_LockSurface(surface);
        // Both pitches are passed because rows of the locked texture may be wider than the
        // picture.
        ok = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                               surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockSurface(surface);
        SDL_UnlockTexture(texture);
    }
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

void RenderDevice::FitScreen() {
    int ow = 0, oh = 0;
    // Without a usable output size the logical size stands in, so the fit below has positive
    // numbers to work with whenever the logical size is positive.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = logicalWidth_;
        oh = logicalHeight_;
    }
    Letterbox box = Letterbox::Fit(ow, oh, logicalWidth_, logicalHeight_);
    // Clamped so that rounding can neither make the area empty nor push it past the output.
    int w = std::clamp(int(std::lround(logicalWidth_ * box.scale)), 1, std::max(ow, 1));
    int h = std::clamp(int(std::lround(logicalHeight_ * box.scale)), 1, std::max(oh, 1));
    // An odd remainder leaves the extra pixel on the right or bottom: 1000 - 801 = 199 puts 99
    // pixels on the left and 100 on the right.
    screenRect_ = {(ow - w) / 2, (oh - h) / 2, w, h};
    if (!renderer_) return;
    // The scale goes back to 1 first, because SDL reads the viewport rectangle in scaled units.
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, &screenRect_);
}

void RenderDevice::Detach() {
    if (!renderer_) return;
    // Drawing goes back to the screen first, so that no texture about to be freed is still the
    // target.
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

// The caller can hand the returned target back later to restore it. If the new target's texture
// cannot be made, the current one stays in place.
TextureResource* RenderDevice::SetTarget(TextureResource* target) {
    TextureResource* previous = target_;
    if (!renderer_) return previous;
    SDL_Texture* native = target ? Native(*target) : nullptr;
    if (target && !native) return previous;
    SDL_SetRenderTarget(renderer_, native);
    target_ = target;
    // Fitting must follow the switch: while a texture is the target, SDL reports that texture's
    // size as the output size.
    if (!target) FitScreen();
    return previous;
}

int RenderDevice::targetWidth() const {
    return target_ ? target_->width : screenRect_.w;
}
int RenderDevice::targetHeight() const {
    return target_ ? target_->height : screenRect_.h;
}

float RenderDevice::density() const {
    if (!renderer_ || target_) return 1.0f;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The floor keeps the result above zero for callers that divide by it.
    return std::max(std::min(sx, sy), 0.01f);
}

void RenderDevice::Track(const std::shared_ptr<TextureResource>& resource) {
    // Expired entries are swept at each addition, so short-lived textures do not pile up in the
    // list.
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
    } else if (std::string error;
               SDL_Surface* surface = PngReader::ReadFile(Content::PathOf(contentPath), error)) {
        resource->width = surface->w;
        resource->height = surface->h;
        // The decoded surface waits here for Native. The resource owns it until then, and its
        // destructor frees it if the image is never drawn.
        resource->pending = surface;
    } else {
        Log::Error("Image '" + contentPath + "' cannot be read: " + error);
        resource->failed = true;
    }
    // Failures are stored too, so asking again for a missing path neither touches the disk nor
    // logs a second time.
    content_[contentPath] = resource;
    return resource;
}

SDL_Texture* RenderDevice::Native(TextureResource& r) {
    // A failed resource gives null at once, so a texture that cannot be made is not tried and
    // logged on every draw.
    if (r.native || r.failed || !renderer_) return r.native;
    if (r.renderTarget) {
        r.native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, r.width,
                                     r.height);
    } else {
        // Pixels come from the surface left by LoadContent, which the first call uses up, then
        // from the content file read again, then from the copied image.
        SDL_Surface* surface = r.pending;
        r.pending = nullptr;
        std::string error;
        if (!surface && !r.contentPath.empty())
            surface = PngReader::ReadFile(Content::PathOf(r.contentPath), error);
        if (!surface && r.source)
            surface = SDL_CreateRGBSurfaceWithFormatFrom(r.source->bytes().data(), r.source->width(),
                                                         r.source->height(), 32, r.source->width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            r.native = Upload(surface);
            SDL_Surface* level = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            // Only `level` is held through the loop: each one is freed after Halve has read it. A
            // failed half or upload just ends the chain, and the texture keeps the mips made so
            // far.
            while (r.native && level && std::min(level->w, level->h) >= 2 * kSmallestMip) {
                SDL_Surface* half = Halve(level);
                SDL_FreeSurface(level);
                level = half;
                if (!level) break;
                SDL_Texture* mip = Upload(level);
                if (!mip) break;
                SDL_SetTextureBlendMode(mip, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(mip, SDL_ScaleModeLinear);
                r.mips.push_back(mip);
            }
            if (level) SDL_FreeSurface(level);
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
    // When frame_ goes from 10 to 11, shapes stamped 10 stay and only those stamped 9 or lower may
    // be dropped.
    shapes_.Trim(frame_ - 1);
    text_.Trim(frame_ - 1);
#if defined(__GLIBC__)
    // Now and then the heap's free pages go back to the system, so that what the caches dropped does not
    // stay resident.
    constexpr int64_t kTrimEvery = 600;
    if (frame_ % kTrimEvery == 0) malloc_trim(0);
#endif
}

}  // namespace Ombrix::Engine
