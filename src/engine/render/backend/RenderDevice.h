#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/backend/ShapeTextureCache.h"
#include "engine/render/backend/TextCache.h"
#include "engine/render/backend/TextureResource.h"

namespace Ombrix::Engine {

// The SDL renderer the platform made, and everything that lives on it: textures, shape and text caches.
// Engine-internal: only engine sources include this header.
class RenderDevice {
public:
    static RenderDevice& Get();

    // `screen` is the off-screen surface of a headless run (null in a window).
    void Attach(SDL_Renderer* renderer, SDL_Surface* screen, int logicalWidth, int logicalHeight);
    // Frees every texture made on the renderer; the renderer itself stays the platform's.
    void Detach();
    bool ready() const { return renderer_ != nullptr; }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* screen() const { return screen_; }
    // The surface the software renderer draws the screen into (the off-screen one, or the window's own);
    // null for other renderers.
    SDL_Surface* drawnSurface() const;
    bool software() const { return software_; }
    int logicalWidth() const { return logicalWidth_; }
    int logicalHeight() const { return logicalHeight_; }

    // Draws into `target` (a render texture) or, with null, the screen. Returns the previous target.
    TextureResource* SetTarget(TextureResource* target);
    TextureResource* target() const { return target_; }
    // Size of the current target in drawing units. On the screen these are output pixels: the logical
    // screen is drawn scaled into its letterboxed place, so every piece lands on whole pixels.
    int targetWidth() const;
    int targetHeight() const;
    // Where the logical screen sits in the output, in output pixels.
    SDL_Rect screenRect() const { return screenRect_; }
    // Output pixels per drawing unit on the current target.
    float density() const;

    // A texture holding `surface`'s pixels (the surface stays the caller's). On the software renderer it is a
    // streaming ARGB8888 one, which SoftwareBlit can copy from.
    SDL_Texture* Upload(SDL_Surface* surface);
    // The renderer's texture for a resource, uploading or reloading its pixels when needed.
    SDL_Texture* Native(TextureResource& resource);
    std::shared_ptr<TextureResource> LoadContent(const std::string& contentPath);
    void Track(const std::shared_ptr<TextureResource>& resource);

    ShapeTextureCache& shapes() { return shapes_; }
    TextCache& text() { return text_; }

    // Once per drawn frame: ages the caches.
    void NextFrame();
    int64_t frame() const { return frame_; }

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* screen_ = nullptr;
    bool software_ = false;
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    // Fits the logical screen into the output and makes that part the renderer's viewport.
    void FitScreen();

    TextureResource* target_ = nullptr;
    SDL_Rect screenRect_{};
    int64_t frame_ = 0;
    std::map<std::string, std::shared_ptr<TextureResource>> content_;
    std::vector<std::weak_ptr<TextureResource>> tracked_;
    ShapeTextureCache shapes_;
    TextCache text_;
};

}  // namespace Ombrix::Engine
