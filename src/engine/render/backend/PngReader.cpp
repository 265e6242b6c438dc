#include "engine/render/backend/PngReader.h"

#include <SDL.h>

#include <cstdint>

#include "engine/platform/RegularFile.h"
#include "engine/render/backend/TextImageLibrary.h"

namespace Ombrix::Engine {

namespace {
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}
}  // namespace

SDL_Surface* PngReader::Decode(const std::string& bytes, std::string& error) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        error = "it is not a PNG file";
        return nullptr;
    }
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > uint32_t(kMaxSide) || height > uint32_t(kMaxSide) ||
        (long long)width * height > kMaxPixels) {
        error = "its size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return nullptr;
    }
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "it is too large";
        return nullptr;
    }
    // Every chunk must lie wholly inside the bytes, up to the closing IEND: the decoder is never left to
    // read past the end (it then takes whatever it is given and can spend seconds skipping huge chunks).
    for (size_t at = 8;;) {
        if (bytes.size() - at < 12) {
            error = "it is truncated";
            return nullptr;
        }
        const uint32_t length = BigEndian32(bytes, at);
        if (length > uint32_t(INT32_MAX) || bytes.size() - at - 12 < length) {
            error = "it is truncated";
            return nullptr;
        }
        const bool last = bytes.compare(at + 4, 4, "IEND") == 0;
        at += 12 + size_t(length);
        if (last) break;
    }
    const TextImageLibrary* png = TextImageLibrary::Get();
    if (!png) {
        error = TextImageLibrary::Error();
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? png->IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!surface) error = IMG_GetError();
    return surface;
}

SDL_Surface* PngReader::ReadFile(const std::string& path, std::string& error) {
    std::string why;
    auto bytes = RegularFile::Read(path, kMaxFileBytes, why);
    if (!bytes) {
        error = "it " + why;
        return nullptr;
    }
    return Decode(*bytes, error);
}

}  // namespace Ombrix::Engine
