/*
 * Finds the characters of a text that a font cannot show. MissingGlyphs decodes the text with
 * DecodeUtf8, opens the font from bytes held in memory and looks up the code points one by one.
 */
#include "engine/render/FontCoverage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "engine/platform/Content.h"
#include "engine/render/backend/TextImageLibrary.h"

namespace Ombrix::Engine {

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The mask keeps the lead byte's payload bits. C3 A9 has one extra byte: C3 leaves 3, and
        // (3 << 6) | 0x29 is E9.
        char32_t code = extra <= 0 ? lead : char32_t(lead & (0x3F >> extra));
        bool ok = extra >= 0 && i + size_t(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping a single byte lets decoding resume at once: C3 41 gives U+FFFD and then
            // 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += size_t(extra) + 1;
    }
    return out;
}

std::vector<char32_t> MissingGlyphs(const std::string& fontPath, std::string_view utf8) {
    std::vector<char32_t> missing;
    auto note = [&](char32_t c) {
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    };
    std::vector<char32_t> codes = DecodeUtf8(utf8);
    const TextImageLibrary* ttf = TextImageLibrary::Get();
    if (!ttf || (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0)) {
        for (char32_t c : codes) note(c);
        return missing;
    }
    // SDL_RWFromConstMem does not copy, so the bytes must outlive the open font. The map keeps
    // them for later calls, and failed reads too, which are not retried.
    static std::map<std::string, std::optional<std::string>> bytes;
    auto it = bytes.find(fontPath);
    if (it == bytes.end()) it = bytes.emplace(fontPath, Content::ReadText(fontPath)).first;
    // The 1 hands the stream to the font, which frees it on closing.
    TTF_Font* font = it->second ? ttf->TTF_OpenFontRW(
                                      SDL_RWFromConstMem(it->second->data(), int(it->second->size())), 1, 16)
                                : nullptr;
    for (char32_t c : codes) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (!font || !ttf->TTF_GlyphIsProvided32(font, Uint32(c))) note(c);
    }
    if (font) ttf->TTF_CloseFont(font);
    return missing;
}

}  // namespace Ombrix::Engine
