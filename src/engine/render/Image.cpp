/*
 * Holds pixels as tightly packed RGBA bytes and moves them to and from PNG through SDL surfaces.
 * LoadPng and TryDecodePng both get a surface from PngReader and pass it to FromSurface, which
 * converts, copies and frees it. DecodePng wraps TryDecodePng and logs its reason.
 */
#include "engine/render/Image.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/backend/PngReader.h"
#include "engine/render/backend/TextImageLibrary.h"

namespace Ombrix::Engine {

Color32 Color32::From(Color c) {
    // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Negative sizes become 0. bytes_ is sized from width_ and height_, which must stay declared
// before it, and the cast to size_t makes the product wider than int where size_t is.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(size_t(width_) * height_ * 4) {
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Four bytes per pixel, row by row: in an image 10 wide, (3, 2) is pixel 23 at byte 92.
    const uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Cannot save an empty image to '" + path + "'");
        return false;
    }
    const TextImageLibrary* png = TextImageLibrary::Get();
    if (!png) {
        Log::Error("Cannot save '" + path + "': " + TextImageLibrary::Error());
        return false;
    }
    // The surface borrows bytes_ without copying, so freeing it leaves the pixels alone; the
    // const_cast is there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(bytes_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Cannot save '") + path + "': " + SDL_GetError());
        return false;
    }
    bool ok = png->IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error(std::string("Cannot write the PNG '") + path + "': " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

namespace {
// Takes `loaded` (and frees it) as RGBA pixels.
std::optional<Image> FromSurface(SDL_Surface* loaded, std::string& why) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so a failed conversion does not leak the source.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("it cannot be converted: ") + SDL_GetError();
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied by rows because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.bytes()[size_t(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
}  // namespace

std::optional<Image> Image::LoadPng(const std::string& path) {
    std::string error;
    SDL_Surface* loaded = PngReader::ReadFile(path, error);
    if (!loaded) {
        Log::Error("Cannot read the image '" + path + "': " + error);
        return std::nullopt;
    }
    std::optional<Image> image = FromSurface(loaded, error);
    if (!image) Log::Error("Cannot read the image '" + path + "': " + error);
    return image;
}

std::optional<Image> Image::DecodePng(const std::string& bytes, const std::string& name) {
    std::string error;
    std::optional<Image> image = TryDecodePng(bytes, error);
    if (!image) Log::Error("Cannot read the image '" + name + "': " + error);
    return image;
}

std::optional<Image> Image::TryDecodePng(const std::string& bytes, std::string& why) {
    SDL_Surface* loaded = PngReader::Decode(bytes, why);
    return loaded ? FromSurface(loaded, why) : std::nullopt;
}

}  // namespace Ombrix::Engine
