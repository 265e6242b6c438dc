#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace Ombrix::Engine {

// SDL_mixer's functions, taken from the library when audio is first wanted rather than at the program's
// start: it pulls in a dozen decoders and their own libraries, which a headless run never needs and a window
// need not wait for. The browser build links it in.
struct MixerLibrary {
    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    Mix_Music* (*LoadMUS)(const char* file) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    void (*FreeMusic)(Mix_Music* music) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*PlayMusic)(Mix_Music* music, int loops) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*HaltMusic)() = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*PauseMusic)() = nullptr;
    void (*Resume)(int channel) = nullptr;
    void (*ResumeMusic)() = nullptr;
    int (*Playing)(int channel) = nullptr;
    int (*PlayingMusic)() = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*VolumeMusic)(int volume) = nullptr;

    // Starts loading the library on a thread of its own (once), so that Get finds it ready.
    static void LoadInBackground();
    // The functions (waiting for a load in progress), or null when the library cannot be loaded; Error says
    // why.
    static const MixerLibrary* Get();
    static std::string Error();
};

}  // namespace Ombrix::Engine
