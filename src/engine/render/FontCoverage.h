#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ombrix::Engine {

// Which characters of a text a font has no glyph for (in order, each once). A font that cannot be read
// counts every character as missing. Works with no renderer.
std::vector<char32_t> MissingGlyphs(const std::string& fontPath, std::string_view utf8);

// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace Ombrix::Engine
