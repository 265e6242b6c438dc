#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// One 8-bit RGBA pixel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Pixels in memory: rows top to bottom, RGBA bytes. What a frame or a render texture reads back into.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    // Outside the image reads as transparent black.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    // Writes a PNG; false (and a logged error) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Reads a PNG file (any path, not only content); nothing and a logged error when it cannot.
    // Only regular PNG files of a drawable size are read.
    static std::optional<Image> LoadPng(const std::string& path);
    // Decodes the bytes of a PNG file; `name` is for the logged error.
    static std::optional<Image> DecodePng(const std::string& bytes, const std::string& name);
    // The same without a log line: `why` tells what went wrong.
    static std::optional<Image> TryDecodePng(const std::string& bytes, std::string& why);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace Ombrix::Engine
