#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Ombrix::Engine {

// An off-screen picture to draw into (RenderSystem::RenderToTexture), read back, or draw as a texture.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return texture_.width(); }
    int height() const { return texture_.height(); }
    // Drawable like any texture; its pixels are what was last rendered into it.
    const Texture& texture() const { return texture_; }

    // Fills it with one colour (transparent by default).
    void Clear(Color color = Color::Clear());
    // The current pixels; empty when nothing can be drawn (no renderer).
    Image ReadPixels() const;

private:
    Texture texture_;
};

}  // namespace Ombrix::Engine
