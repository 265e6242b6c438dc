/*
 * Makes texture handles over shared resources whose pixels RenderDevice uploads later; content
 * images come from its per-path store, copied images are tracked so Detach can free their native
 * texture.
 */
#include "engine/render/Texture.h"

#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

Texture Texture::Load(const std::string& contentPath) {
    return Texture(RenderDevice::Get().LoadContent(contentPath));
}

Texture Texture::FromImage(const Image& image) {
    auto resource = std::make_shared<TextureResource>();
    resource->width = image.width();
    resource->height = image.height();
    resource->source = image;
    resource->failed = image.empty();
    RenderDevice::Get().Track(resource);
    return Texture(resource);
}

bool Texture::valid() const {
    // Can turn false later as well: RenderDevice::Native sets `failed` when it cannot make the
    // texture.
    return resource_ && !resource_->failed && resource_->width > 0;
}
int Texture::width() const {
    return resource_ ? resource_->width : 0;
}
int Texture::height() const {
    return resource_ ? resource_->height : 0;
}
const std::string& Texture::path() const {
    static const std::string none;
    return resource_ ? resource_->contentPath : none;
}

}  // namespace Ombrix::Engine
