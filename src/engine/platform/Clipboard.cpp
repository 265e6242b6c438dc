/*
 * Routes clipboard text to SDL when a video window system is up, and otherwise to a string kept in
 * memory.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace Ombrix::Engine {

namespace {
std::string& Kept() {
    static std::string text;
    return text;
}
bool SystemClipboard() {
    return Engine::IsInitialized() && !Engine::IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    // Kept even when SDL gets the text too, because GetText falls back to it whenever SDL reports
    // no text.
    Kept() = text;
    if (SystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (SystemClipboard() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    return Kept();
}

void Clipboard::Reset() {
    Kept().clear();
}

}  // namespace Ombrix::Engine
