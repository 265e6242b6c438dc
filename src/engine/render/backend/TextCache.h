#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Ombrix::Engine {

// A rendered block of text: white glyphs with coverage in alpha, tinted when drawn.
struct TextTexture {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // the rim, `outlinePx` larger on every side
    int width = 0;
    int height = 0;
    int outlinePx = 0;
    int outlineWidth = 0;
    int outlineHeight = 0;
    int64_t lastUsed = 0;
};

// Fonts by content path and pixel size, and text textures by everything that changes their pixels. A text
// that does not change is rendered once.
class TextCache {
public:
    enum Align { kLeft = 0, kCenter = 1, kRight = 2 };

    // The text's textures, made on the render device's renderer.
    const TextTexture* Get(const std::string& font, int pixelSize, int outlinePx, int wrapPx, int align,
                           std::string_view text, int64_t frame);
    // Size in texels of a text block without making a texture (works with no renderer).
    bool Measure(const std::string& font, int pixelSize, int wrapPx, int align, std::string_view text,
                 int& width, int& height);
    void Trim(int64_t frame);
    void Clear();
    size_t count() const { return texts_.size(); }
    // Texts rendered since start (tells a test whether a text was rendered again).
    int64_t renders() const { return renders_; }

private:
    TTF_Font* Font(const std::string& path, int pixelSize, int outlinePx, int64_t frame);
    const std::string* FontBytes(const std::string& path);
    // The size of a text block that is one line, from the font's metrics; false when it has to be rendered.
    static bool MeasureOneLine(TTF_Font* face, int wrapPx, int align, const std::string& line, int& width,
                               int& height);

    struct FontEntry {
        TTF_Font* font = nullptr;
        int64_t lastUsed = 0;
    };
    std::map<std::string, std::optional<std::string>> files_;
    std::map<std::string, FontEntry> fonts_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<std::string, std::pair<int, int>> measured_;
    int64_t texels_ = 0;
    int64_t renders_ = 0;
};

}  // namespace Ombrix::Engine
