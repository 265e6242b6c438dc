#pragma once

#include <memory>
#include <string>

namespace Ombrix::Engine {

class Image;
struct TextureResource;

// A shared handle to an image on the renderer. Content images are loaded once per path and kept; the
// pixels go to the renderer when first drawn (and again after the renderer is re-made).
class Texture {
public:
    Texture() = default;

    // A PNG from the content folder. A missing or damaged file logs one error and gives an empty texture.
    static Texture Load(const std::string& contentPath);
    // A texture holding a copy of the image (snapshots, generated art).
    static Texture FromImage(const Image& image);

    bool valid() const;
    explicit operator bool() const { return valid(); }
    // Size in texels; 0 for an empty texture.
    int width() const;
    int height() const;
    const std::string& path() const;

    bool operator==(const Texture& other) const { return resource_ == other.resource_; }

    // Engine internals.
    explicit Texture(std::shared_ptr<TextureResource> resource) : resource_(std::move(resource)) {}
    TextureResource* resource() const { return resource_.get(); }

private:
    std::shared_ptr<TextureResource> resource_;
};

}  // namespace Ombrix::Engine
