#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace Ombrix::Engine {

// SDL_ttf's and SDL_image's functions, taken from the libraries when text or a picture is first wanted rather
// than at the program's start: with FreeType, HarfBuzz, GLib and the picture codecs they are a quarter of the
// libraries a start maps, and a headless run that draws nothing never needs them. A window starts loading
// them at once, in the background. The browser build links them in.
struct TextImageLibrary {
    int (*TTF_Init)() = nullptr;
    int (*TTF_WasInit)() = nullptr;
    void (*TTF_Quit)() = nullptr;
    TTF_Font* (*TTF_OpenFontRW)(SDL_RWops* source, int freeSource, int pointSize) = nullptr;
    void (*TTF_CloseFont)(TTF_Font* font) = nullptr;
    int (*TTF_GlyphIsProvided32)(TTF_Font* font, Uint32 character) = nullptr;
    void (*TTF_SetFontHinting)(TTF_Font* font, int hinting) = nullptr;
    void (*TTF_SetFontOutline)(TTF_Font* font, int outline) = nullptr;
    void (*TTF_SetFontWrappedAlign)(TTF_Font* font, int align) = nullptr;
    SDL_Surface* (*TTF_RenderUTF8_Blended_Wrapped)(TTF_Font* font, const char* text, SDL_Color color,
                                                   Uint32 wrapLength) = nullptr;
    int (*TTF_SizeUTF8)(TTF_Font* font, const char* text, int* width, int* height) = nullptr;
    int (*IMG_Init)(int flags) = nullptr;
    void (*IMG_Quit)() = nullptr;
    SDL_Surface* (*IMG_LoadTyped_RW)(SDL_RWops* source, int freeSource, const char* type) = nullptr;
    int (*IMG_SavePNG)(SDL_Surface* surface, const char* file) = nullptr;

    // Starts loading the libraries on a thread of its own (once), so that Get finds them ready.
    static void LoadInBackground();
    // The functions, with both libraries started (waiting for a load in progress, loading them on the first
    // call), or null when they cannot be loaded: that is logged once and Error says why. From any thread.
    static const TextImageLibrary* Get();
    static std::string Error();
    // Ends both libraries' use when they were started (the platform's shutdown); the next Get starts them
    // again.
    static void Quit();
};

}  // namespace Ombrix::Engine
