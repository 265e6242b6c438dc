/*
 * Resolves the SDL_ttf and SDL_image functions into one shared table and starts and stops both
 * libraries around its use. Fill builds the table, from dlopen handles or, under Emscripten, from
 * linked functions; LazyLibrary's Start is handed it to run in the background or in the caller.
 * Get waits for that load, initialises the libraries once and hands out the table. The mutex
 * guards the shared state, while the atomic running flag lets later Get calls skip the lock.
 */
#include "engine/render/backend/TextImageLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <atomic>
#include <future>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/LazyLibrary.h"

namespace Ombrix::Engine {

namespace {
constexpr const char* kTextLibrary = "libSDL2_ttf-2.0.so.0";
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

struct LoaderState : LazyLibrary<TextImageLibrary> {
    // Touched only under the mutex, so a plain bool is enough.
    bool failureLogged = false;
    // Both libraries initialised (after the load, until Quit).
    std::atomic<bool> running{false};
};

// Never destroyed: a load still running when the process ends must not find its state gone.
LoaderState& L() {
    static LoaderState* state = new LoaderState();
    return *state;
}

#ifdef __EMSCRIPTEN__
bool Fill(TextImageLibrary& t, std::string&) {
    t.TTF_Init = &::TTF_Init;
    t.TTF_WasInit = &::TTF_WasInit;
    t.TTF_Quit = &::TTF_Quit;
    t.TTF_OpenFontRW = &::TTF_OpenFontRW;
    t.TTF_CloseFont = &::TTF_CloseFont;
    t.TTF_GlyphIsProvided32 = &::TTF_GlyphIsProvided32;
    t.TTF_SetFontHinting = &::TTF_SetFontHinting;
    t.TTF_SetFontOutline = &::TTF_SetFontOutline;
    t.TTF_SetFontWrappedAlign = &::TTF_SetFontWrappedAlign;
    t.TTF_RenderUTF8_Blended_Wrapped = &::TTF_RenderUTF8_Blended_Wrapped;
    t.TTF_SizeUTF8 = &::TTF_SizeUTF8;
    t.IMG_Init = &::IMG_Init;
    t.IMG_Quit = &::IMG_Quit;
    t.IMG_LoadTyped_RW = &::IMG_LoadTyped_RW;
    t.IMG_SavePNG = &::IMG_SavePNG;
    return true;
}
#else
void* Open(const char* file, std::string& error) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    // The first failure is the one kept: if both libraries are missing, error describes the text
    // library, which is opened first.
    if (!library && error.empty()) {
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + file;
    }
    return library;
}

// Both kept loaded to the end: fonts and surfaces of them may live until exit.
bool Fill(TextImageLibrary& t, std::string& error) {
    void* text = Open(kTextLibrary, error);
    void* image = Open(kImageLibrary, error);
    if (!text || !image) return false;
    const char* f = kTextLibrary;
    bool ok = true;
    // The &= does not short-circuit, so every symbol is looked up even after one is missing, and a
    // single miss makes the result false.
    ok &= TakeSymbol(text, f, "TTF_Init", t.TTF_Init, error);
    ok &= TakeSymbol(text, f, "TTF_WasInit", t.TTF_WasInit, error);
    ok &= TakeSymbol(text, f, "TTF_Quit", t.TTF_Quit, error);
    ok &= TakeSymbol(text, f, "TTF_OpenFontRW", t.TTF_OpenFontRW, error);
    ok &= TakeSymbol(text, f, "TTF_CloseFont", t.TTF_CloseFont, error);
    ok &= TakeSymbol(text, f, "TTF_GlyphIsProvided32", t.TTF_GlyphIsProvided32, error);
    ok &= TakeSymbol(text, f, "TTF_SetFontHinting", t.TTF_SetFontHinting, error);
    ok &= TakeSymbol(text, f, "TTF_SetFontOutline", t.TTF_SetFontOutline, error);
    ok &= TakeSymbol(text, f, "TTF_SetFontWrappedAlign", t.TTF_SetFontWrappedAlign, error);
    ok &= TakeSymbol(text, f, "TTF_RenderUTF8_Blended_Wrapped", t.TTF_RenderUTF8_Blended_Wrapped, error);
    ok &= TakeSymbol(text, f, "TTF_SizeUTF8", t.TTF_SizeUTF8, error);
    f = kImageLibrary;
    ok &= TakeSymbol(image, f, "IMG_Init", t.IMG_Init, error);
    ok &= TakeSymbol(image, f, "IMG_Quit", t.IMG_Quit, error);
    ok &= TakeSymbol(image, f, "IMG_LoadTyped_RW", t.IMG_LoadTyped_RW, error);
    ok &= TakeSymbol(image, f, "IMG_SavePNG", t.IMG_SavePNG, error);
    return ok;
}
#endif

// Under the lock: the load, started in the background or here.
std::shared_future<void> Started(bool background) {
    return L().Start(Fill, background);
}
}  // namespace

void TextImageLibrary::LoadInBackground() {
    std::lock_guard lock(L().mutex);
    Started(true);
}

const TextImageLibrary* TextImageLibrary::Get() {
    auto& l = L();
    // Pairs with the release store below: a thread that reads true also sees the filled table and
    // the finished initialisation.
    if (l.running.load(std::memory_order_acquire)) return &l.table;
    std::shared_future<void> done;
    {
        std::lock_guard lock(l.mutex);
        done = Started(false);
    }
    // Waited for outside the lock, so other threads can take the mutex while the load runs.
    done.wait();
    std::lock_guard lock(l.mutex);
    if (!l.loaded) {
        if (!l.failureLogged) Log::Warning("Text drawing and PNG pictures are unavailable: " + l.error);
        l.failureLogged = true;
        return nullptr;
    }
    // Asked again under the lock: two first callers can both get past the check at the top, and
    // only one may initialise.
    if (!l.running.load()) {
        if ((l.table.IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(std::string("PNG loading: ") + IMG_GetError());
        // TTF_Init counts its calls, so it is skipped when already started; the single TTF_Quit in
        // Quit then balances it.
        if (!l.table.TTF_WasInit() && l.table.TTF_Init() != 0)
            Log::Warning(std::string("Text drawing is unavailable: ") + TTF_GetError());
        l.running.store(true, std::memory_order_release);
    }
    return &l.table;
}

std::string TextImageLibrary::Error() {
    // Makes sure a load has been tried before the text is read; it comes before the lock because
    // Get takes the same mutex.
    Get();
    std::lock_guard lock(L().mutex);
    return L().error;
}

void TextImageLibrary::Quit() {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    if (!l.running.load()) return;
    if (l.table.TTF_WasInit()) l.table.TTF_Quit();
    l.table.IMG_Quit();
    // The table stays filled, so the next Get only repeats the initialisation.
    l.running.store(false);
}

}  // namespace Ombrix::Engine
