#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace Ombrix::Engine {

// What a Texture handle points at. `native` belongs to the current renderer and is remade on demand.
struct TextureResource {
    ~TextureResource();

    SDL_Texture* native = nullptr;
    // Halved copies (level 1 = half size, ...) so that images drawn much smaller stay smooth.
    std::vector<SDL_Texture*> mips;
    int width = 0;
    int height = 0;
    std::string contentPath;
    // Pixels waiting for upload (or kept to re-upload an image that has no file).
    SDL_Surface* pending = nullptr;
    std::optional<Image> source;
    bool renderTarget = false;
    bool failed = false;

    void ReleaseNative();
};

}  // namespace Ombrix::Engine
