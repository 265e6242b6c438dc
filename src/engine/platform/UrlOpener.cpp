/*
 * Checks that a link is a plausible https address and passes it to SDL, logging each refusal or
 * failure. Open relies on IsHttpsLink for every check of the text.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
// Longest link opened; longer ones are logged shortened.
constexpr size_t kMaxLinkLength = 2048;

std::string Shortened(const std::string& url) {
    if (url.size() <= 200) return url;
    return url.substr(0, 200) + "... (" + std::to_string(url.size()) + " characters)";
}
}  // namespace

bool UrlOpener::IsHttpsLink(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.size() > kMaxLinkLength) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    for (char c : url) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not pass for control
        // characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    // The host runs up to the first '/', '?' or '#', and must not be empty.
    char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsHttpsLink(url)) {
        Log::Warning("UrlOpener: refused to open a link that is not https or is over 2048 characters: \"" +
                     Shortened(url) + "\"");
        return false;
    }
    // Returns true without opening, so callers take the same path as in a run with a window.
    if (!Engine::IsInitialized() || Engine::IsHeadless()) {
        Log::Info("UrlOpener: headless, not opening " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("UrlOpener: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Ombrix::Engine
