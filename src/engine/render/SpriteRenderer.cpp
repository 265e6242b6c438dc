/*
 * Loads a sprite's image when first needed, works out its size and hands both to the context.
 */
#include "engine/render/SpriteRenderer.h"

namespace Ombrix::Engine {

void SpriteRenderer::Resolve() {
    if (!image.empty() && texture.path() != image) texture = Texture::Load(image);
}

Vector2 SpriteRenderer::DrawnSize() {
    Resolve();
    if (size.x != 0.0f || size.y != 0.0f) return size;
    float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    // Each axis prefers the source region: 256 x 128 texels at 100 per unit give 2.56 x 1.28.
    int w = source.width > 0 ? source.width : texture.width();
    int h = source.height > 0 ? source.height : texture.height();
    return {w / ppu, h / ppu};
}

void SpriteRenderer::Draw(DrawContext& dc) {
    // Must come before the validity test, since DrawnSize is what loads the texture.
    Vector2 drawn = DrawnSize();
    if (!texture.valid()) return;
    ImageStyle style;
    style.tint = color;
    style.flipX = flipX;
    style.flipY = flipY;
    style.fill = fill;
    style.source = source;
    dc.DrawImage(texture, offset, drawn, style);
}

}  // namespace Ombrix::Engine
