/*
 * Turns strings into textures with SDL_ttf and keeps them for reuse, keyed by font, size, outline,
 * wrap width, alignment and text. A request that misses the cache opens or reuses a font, whose
 * bytes come from a table of files read once, then renders a white fill and, when asked for, a
 * separate outline. Measuring shares the keys and fonts but makes no textures, and keeps its
 * results in a table of its own. Trimming works by the frame number stored at each use, so callers
 * need to pass numbers that grow.
 */
#include "engine/render/backend/TextCache.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/render/TextStyle.h"
#include "engine/render/backend/RenderDevice.h"
#include "engine/render/backend/TextImageLibrary.h"

namespace Ombrix::Engine {

namespace {
constexpr size_t kMaxTexts = 512;
// 8 MiB of rendered texts: every text of the busiest screen, several times over.
constexpr int64_t kTexelBudget = 2 * 1024 * 1024;
constexpr size_t kMaxFonts = 48;

// Takes ownership of the surface and frees it even when the upload fails. Null passes through, so
// a render result can be handed over unchecked.
SDL_Texture* Upload(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = RenderDevice::Get().Upload(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Only called with a font made, so with the library loaded.
const TextImageLibrary& Ttf() {
    return *TextImageLibrary::Get();
}
}  // namespace

// A failed read is stored as an empty optional, so each path is read once at most. A missing font
// falls back to the default one by a single recursive call; if the default is missing too, the
// result is null and the recursion ends.
const std::string* TextCache::FontBytes(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) it = files_.emplace(path, Content::ReadText(path)).first;
    if (it->second) return &*it->second;
    if (path == TextStyle::kDefaultFont) return nullptr;
    if (!files_.count(path + "\n")) {
        files_.emplace(path + "\n", std::nullopt);  // remembers the warning was given
        Log::Warning("Font '" + path + "' is unavailable; drawing with " + TextStyle::kDefaultFont);
    }
    return FontBytes(TextStyle::kDefaultFont);
}

TTF_Font* TextCache::Font(const std::string& path, int pixelSize, int outlinePx, int64_t frame) {
    // Size and outline are part of the key because both are state of the opened font: a fill and
    // its rim use two separate fonts.
    std::string key = path + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(outlinePx);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUsed = frame;
        return it->second.font;
    }
    const std::string* bytes = FontBytes(path);
    if (!bytes) return nullptr;
    const TextImageLibrary* ttf = TextImageLibrary::Get();
    if (!ttf || (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0)) {
        Log::Error("Text drawing is unavailable: " +
                   (ttf ? std::string(TTF_GetError()) : TextImageLibrary::Error()));
        return nullptr;
    }
    // SDL_RWFromConstMem does not copy, and the font goes on reading from this memory while it is
    // open, so the string in files_ must outlive it. The 1 makes SDL_ttf close the stream, not
    // free the bytes.
    TTF_Font* font = ttf->TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, pixelSize);
    if (!font) {
        Log::Error("Font '" + path + "' cannot be read: " + TTF_GetError());
        fonts_[key] = {nullptr, frame};  // not tried again
        return nullptr;
    }
    Ttf().TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outlinePx > 0) Ttf().TTF_SetFontOutline(font, outlinePx);
    // Room is made before the new font goes in, so the font about to be returned can't be the one
    // closed.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& x, auto& y) {
            return x.second.lastUsed < y.second.lastUsed;
        });
        if (oldest->second.font) Ttf().TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = {font, frame};
    return font;
}

const TextTexture* TextCache::Get(const std::string& font, int pixelSize, int outlinePx, int wrapPx,
                                  int align, std::string_view text, int64_t frame) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so sizes 1024 and 2000 share one entry; Measure clamps
    // alike to keep the keys equal.
    pixelSize = std::min(pixelSize, 1024);
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(outlinePx) +
                      '\x1f' + std::to_string(wrapPx) + '\x1f' + std::to_string(align) + '\x1f';
    key.append(text);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }

    TTF_Font* face = Font(font, pixelSize, 0, frame);
    if (!face) return nullptr;
    std::string line(text);
    const SDL_Color white{255, 255, 255, 255};
    // Alignment is not part of the font's key, so a shared font may still carry the last caller's
    // value and is set before every wrapped render.
    Ttf().TTF_SetFontWrappedAlign(face, align);
    SDL_Surface* surface =
        Ttf().TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), white, uint32_t(std::max(wrapPx, 0)));
    if (!surface) return nullptr;  // nothing visible (only spaces or unknown glyphs)
    TextTexture entry;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.fill = Upload(surface);
    if (!entry.fill) return nullptr;
    if (outlinePx > 0) {
        // Opening the rim font may evict and close `face`, so the fill has to be finished by now.
        if (TTF_Font* rim = Font(font, pixelSize, outlinePx, frame)) {
            Ttf().TTF_SetFontWrappedAlign(rim, align);
            // Outlined glyphs are wider by the outline on both sides, so the wrap width grows to
            // match: 200 with an outline of 3 gives 206. Zero stays zero, which breaks only at
            // newlines.
            uint32_t wrap = wrapPx > 0 ? uint32_t(wrapPx + 2 * outlinePx) : 0u;
            entry.outline = Upload(Ttf().TTF_RenderUTF8_Blended_Wrapped(rim, line.c_str(), white, wrap));
            entry.outlinePx = outlinePx;
            if (entry.outline)
                SDL_QueryTexture(entry.outline, nullptr, nullptr, &entry.outlineWidth, &entry.outlineHeight);
        }
    }
    entry.lastUsed = frame;
    ++renders_;
    // The outline is counted at the fill's size: 100 x 20 with an outline adds 4000. Trim must
    // subtract by the same formula or the total drifts.
    texels_ += int64_t(entry.width) * entry.height * (entry.outline ? 2 : 1);
    return &texts_.emplace(std::move(key), entry).first->second;
}

bool TextCache::MeasureOneLine(TTF_Font* face, int wrapPx, int align, const std::string& line, int& width,
                               int& height) {
    // A block of one line that needs no wrapping is as large as the font's metrics say; wrapped, a centred or
    // right-aligned line is laid out across the whole wrap width.
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    int w = 0, h = 0;
    if (Ttf().TTF_SizeUTF8(face, line.c_str(), &w, &h) != 0) return false;
    if (wrapPx > 0 && w > wrapPx) return false;
    width = wrapPx > 0 && w > 0 && align != kLeft ? wrapPx : w;
    height = h;
    return true;
}

bool TextCache::Measure(const std::string& font, int pixelSize, int wrapPx, int align, std::string_view text,
                        int& width, int& height) {
    width = height = 0;
    if (text.empty() || pixelSize <= 0) return false;
    pixelSize = std::min(pixelSize, 1024);
    // Builds the key Get uses for outline 0, so a text already rendered without an outline answers
    // at once. The literal is split because "\x1f0" would be read as one longer hex escape.
    std::string key = font + '\x1f' + std::to_string(pixelSize) +
                      "\x1f"
                      "0"
                      "\x1f" +
                      std::to_string(wrapPx) + '\x1f' + std::to_string(align) + '\x1f';
    key.append(text);
    if (auto it = texts_.find(key); it != texts_.end()) {
        width = it->second.width;
        height = it->second.height;
        return true;
    }
    if (auto it = measured_.find(key); it != measured_.end()) {
        std::tie(width, height) = it->second;
        return true;
    }
    TTF_Font* face = Font(font, pixelSize, 0, 0);
    if (!face) return false;
    std::string line(text);
    if (MeasureOneLine(face, wrapPx, align, line, width, height)) {
        if (width <= 0) {  // nothing would be rendered
            width = height = 0;
            return false;
        }
        // The whole table is dropped when it grows too large; the entries are only sizes and can
        // be measured again.
        if (measured_.size() > 2048) measured_.clear();
        measured_[key] = {width, height};
        return true;
    }
    Ttf().TTF_SetFontWrappedAlign(face, align);
    SDL_Surface* surface = Ttf().TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), {255, 255, 255, 255},
                                                                uint32_t(std::max(wrapPx, 0)));
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (measured_.size() > 2048) measured_.clear();
    measured_[key] = {width, height};
    return true;
}

void TextCache::Trim(int64_t frame) {
    if (texts_.size() <= kMaxTexts && texels_ <= kTexelBudget) return;
    std::vector<std::pair<int64_t, const std::string*>> unused;
    // Texts used in the current frame are not candidates, so the cache can stay over its limits
    // while they are all in use.
    for (auto& [key, entry] : texts_)
        if (entry.lastUsed < frame) unused.push_back({entry.lastUsed, &key});
    std::sort(unused.begin(), unused.end(), [](auto& x, auto& y) { return x.first < y.first; });
    // Keys are copied because `unused` points at strings inside texts_, which die when their
    // entries are erased.
    std::vector<std::string> drop;
    size_t count = texts_.size();
    int64_t texels = texels_;
    for (auto& [used, key] : unused) {
        // Goes down to three quarters of both limits, 384 texts and 1,572,864 texels, so that the
        // next few new texts don't start another pass.
        if (count <= kMaxTexts * 3 / 4 && texels <= kTexelBudget * 3 / 4) break;
        const TextTexture& e = texts_.at(*key);
        texels -= int64_t(e.width) * e.height * (e.outline ? 2 : 1);
        --count;
        drop.push_back(*key);
    }
    for (auto& key : drop) {
        auto it = texts_.find(key);
        SDL_DestroyTexture(it->second.fill);
        if (it->second.outline) SDL_DestroyTexture(it->second.outline);
        texts_.erase(it);
    }
    texels_ = texels;
}

void TextCache::Clear() {
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.fill);
        if (entry.outline) SDL_DestroyTexture(entry.outline);
    }
    texts_.clear();
    measured_.clear();
    texels_ = 0;
    // A null font records a failed open and has nothing to close. The file bytes stay, so fonts
    // can be reopened without reading them again.
    for (auto& [key, entry] : fonts_)
        if (entry.font) Ttf().TTF_CloseFont(entry.font);
    fonts_.clear();
}

}  // namespace Ombrix::Engine
