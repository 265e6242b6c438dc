#pragma once

#include <string>

struct SDL_Surface;

namespace Ombrix::Engine {

// Decodes PNG pictures into SDL surfaces, refusing anything that is not a PNG of a drawable size before the
// decoder allocates for it.
class PngReader {
public:
    static constexpr size_t kMaxFileBytes = size_t(16) << 20;
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

    // A new surface (the caller frees it), or null with `error` saying why.
    static SDL_Surface* Decode(const std::string& bytes, std::string& error);
    // Reads a regular file of at most kMaxFileBytes and decodes it.
    static SDL_Surface* ReadFile(const std::string& path, std::string& error);
};

}  // namespace Ombrix::Engine
