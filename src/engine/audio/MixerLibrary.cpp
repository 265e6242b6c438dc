/*
 * Fills a table of SDL_mixer function pointers and hands it out once the load is done.
 * LoadInBackground and Get both go through Started, which asks the one shared loader state for a
 * future of the load; Get then waits on that future and reads the outcome. The browser build takes
 * the addresses of linked-in functions, other builds open the library and look up each entry by
 * name.
 */
#include "engine/audio/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <future>
#include <mutex>

#include "engine/platform/LazyLibrary.h"

namespace Ombrix::Engine {

namespace {
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct LoaderState : LazyLibrary<MixerLibrary> {};

// Never destroyed: a load still running when the process ends must not find its state gone.
LoaderState& L() {
    static LoaderState* state = new LoaderState();
    return *state;
}

#ifdef __EMSCRIPTEN__
bool Fill(MixerLibrary& m, std::string&) {
    m.Init = &Mix_Init;
    m.Quit = &Mix_Quit;
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.LoadWAV_RW = &Mix_LoadWAV_RW;
    m.LoadMUS = &Mix_LoadMUS;
    m.FreeChunk = &Mix_FreeChunk;
    m.FreeMusic = &Mix_FreeMusic;
    m.PlayChannelTimed = &Mix_PlayChannelTimed;
    m.PlayMusic = &Mix_PlayMusic;
    m.HaltChannel = &Mix_HaltChannel;
    m.HaltMusic = &Mix_HaltMusic;
    m.Pause = &Mix_Pause;
    m.PauseMusic = &Mix_PauseMusic;
    m.Resume = &Mix_Resume;
    m.ResumeMusic = &Mix_ResumeMusic;
    m.Playing = &Mix_Playing;
    m.PlayingMusic = &Mix_PlayingMusic;
    m.Volume = &Mix_Volume;
    m.VolumeMusic = &Mix_VolumeMusic;
    return true;
}
#else
bool Fill(MixerLibrary& m, std::string& error) {
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load instead
    // of a later call. RTLD_LOCAL keeps its names from satisfying lookups by libraries loaded
    // afterwards.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Reading dlerror also clears it, so the text is fetched once and kept; when it is null
        // the message is built from the library name.
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + kLibrary;
        return false;
    }
    // The &= does not short-circuit: every symbol is looked up even after a miss, and a single
    // miss leaves the result false.
    bool ok = true;
    ok &= TakeSymbol(library, kLibrary, "Mix_Init", m.Init, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_Quit", m.Quit, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_OpenAudio", m.OpenAudio, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_CloseAudio", m.CloseAudio, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_AllocateChannels", m.AllocateChannels, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_LoadWAV_RW", m.LoadWAV_RW, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_LoadMUS", m.LoadMUS, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_FreeChunk", m.FreeChunk, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_FreeMusic", m.FreeMusic, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_PlayChannelTimed", m.PlayChannelTimed, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_PlayMusic", m.PlayMusic, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_HaltChannel", m.HaltChannel, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_HaltMusic", m.HaltMusic, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_Pause", m.Pause, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_PauseMusic", m.PauseMusic, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_Resume", m.Resume, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_ResumeMusic", m.ResumeMusic, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_Playing", m.Playing, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_PlayingMusic", m.PlayingMusic, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_Volume", m.Volume, error);
    ok &= TakeSymbol(library, kLibrary, "Mix_VolumeMusic", m.VolumeMusic, error);
    // Kept loaded to the end: chunks and callbacks of it may live until exit.
    return ok;
}
#endif

// Under the lock: the load, started in the background or here.
std::shared_future<void> Started(bool background) {
    return L().Start(Fill, background);
}
}  // namespace

void MixerLibrary::LoadInBackground() {
    std::lock_guard lock(L().mutex);
    Started(true);
}

const MixerLibrary* MixerLibrary::Get() {
    std::shared_future<void> done;
    {
        std::lock_guard lock(L().mutex);
        done = Started(false);
    }
    // Waits on a copy of the future with the lock released, so a background load in progress does
    // not keep other callers out of the mutex. The result is read only after the wait.
    done.wait();
    return L().loaded ? &L().table : nullptr;
}

std::string MixerLibrary::Error() {
    // Get makes sure the load has finished before the text is read, so calling this first can
    // itself start the load and block.
    Get();
    return L().error;
}

}  // namespace Ombrix::Engine
