/*
 * Plays clips through SDL_mixer and logs requested plays, all on one process-wide state. Open
 * settles on a real device, the dummy driver or silence. Start opens on demand, loads the clip's
 * sound on its first play, puts it on a free channel or the single music stream, and hands back a
 * voice with a fresh ticket. Calls that take a voice compare that ticket first, so a voice whose
 * channel was taken over has no effect. Loaded sound hangs on the clip but is freed here, by Close
 * or when the clip dies.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Content.h"

namespace Ombrix::Engine {

namespace {
struct DeviceState {
    bool open = false;
    bool sdlAudio = false;  // we hold SDL's audio subsystem
    bool mixInit = false;
    const MixerLibrary* mixer = nullptr;  // SDL_mixer, once Open has loaded it
    AudioOutput output = AudioOutput::Silent;
    // Ticket of the latest voice started on each channel. Tickets are handed out from 1, so 0
    // stands for no voice.
    uint64_t tickets[AudioDevice::kChannels + 1] = {};  // the channels, then the stream
    uint64_t nextTicket = 0;
    // Clips whose chunk_ is set, as raw pointers: Close frees through this set, and a dying clip
    // takes itself out in ReleaseChunk.
    std::set<AudioClip*> decoded;
    // Clips that failed to load; Start refuses them without another attempt until Close clears the
    // set.
    std::set<const AudioClip*> undecodable;
    std::deque<AudioPlayRecord> plays;
    uint64_t playCount = 0;
    int64_t lastBusyWarning = -1;
};

// Never destroyed: clips in static caches release their chunks through it at exit.
DeviceState& S() {
    static DeviceState* state = new DeviceState();
    return *state;
}

// Only called with the device open on SDL_mixer.
const MixerLibrary& M() {
    return *S().mixer;
}

// SDL counts subsystem inits, so a failed attempt gives its own back and a successful one leaves
// exactly one for Close to release.
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Stereo, with a buffer of 1024 frames: about 23 ms at 44100 Hz.
    if (M().OpenAudio(AudioDevice::kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// No sound card, no sound server to talk to, and no driver asked for: SDL would find nothing to play on.
bool NothingToPlayOn() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return false;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // With an error code, exists() reports an unreadable path as absent instead of throwing.
    std::error_code ec;
    for (const char* socket : {"pulse/native", "pipewire-0"})
        if (runtime && std::filesystem::exists(std::filesystem::path(runtime) / socket, ec)) return false;
    return true;
}

// Maps 0..1 onto SDL_mixer's 0..128, rounded: 0.5 gives 64, and anything above 1 gives 128.
int MixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A voice with ticket 5 on channel 3 stops matching once a later start gives that channel ticket
// 6. The Silent test comes first because the callers go on to use M(), which needs an open mixer.
bool Current(const AudioVoice& voice) {
    auto& s = S();
    return s.output != AudioOutput::Silent && voice.channel >= 0 &&
           voice.channel <= AudioDevice::kStreamChannel && s.tickets[voice.channel] == voice.ticket;
}

// A clip's decoded chunk or music stream.
void Free(void*& chunk, bool& streamed) {
    // Music and chunks have separate free functions, so `streamed` must tell how the pointer was
    // loaded. Clearing both lets the clip be loaded again after a reopen.
    if (streamed)
        M().FreeMusic(static_cast<Mix_Music*>(chunk));
    else
        M().FreeChunk(static_cast<Mix_Chunk*>(chunk));
    chunk = nullptr;
    streamed = false;
}

// Long clips from the content folder play from their file.
bool Streams(const AudioClip& clip) {
    // A clip made in memory has no file to stream from, so it is decoded whole whatever its
    // length.
    return !clip.path().empty() && clip.length() >= AudioDevice::kStreamSeconds;
}

Mix_Chunk* Decode(AudioClip& clip, const std::string& path, const std::string& memory) {
    SDL_RWops* rw = memory.empty() ? SDL_RWFromFile(Content::PathOf(path).c_str(), "rb")
                                   : SDL_RWFromConstMem(memory.data(), int(memory.size()));
    // The 1 hands `rw` over to SDL_mixer, which closes it whether or not decoding works.
    Mix_Chunk* chunk = rw ? M().LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Error("AudioDevice: cannot decode clip '" + clip.name() + "': " + SDL_GetError());
    return chunk;
}
}  // namespace

AudioOutput AudioDevice::Open(bool headless) {
    auto& s = S();
    if (s.open) Close();
    // Set before anything can fail: otherwise EnsureOpen would repeat a failed open on every
    // Start.
    s.open = true;
    s.output = AudioOutput::Silent;
    if (headless) return s.output;

    s.mixer = MixerLibrary::Get();
    if (!s.mixer) {
        Log::Warning("AudioDevice: audio is off (" + MixerLibrary::Error() + ")");
        return s.output;
    }
    // Init returns a bit mask of the formats it has; Quit is owed only when the OGG bit came back.
    s.mixInit = (M().Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    // Trying every sound system in turn where there is none costs a good part of the start-up.
    bool straightToDummy = NothingToPlayOn();
    if (straightToDummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = OpenMixer();
    // The override is needed only during the attempt; left in place, it would force the dummy
    // driver on later opens too.
    if (straightToDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        const char* driver = SDL_GetCurrentAudioDriver();
        // The driver is asked for by name because the dummy can also be in use at the user's own
        // request, not just through the hint above.
        s.output = driver && std::string(driver) == "dummy" ? AudioOutput::Dummy : AudioOutput::Device;
    } else {
        Log::Warning(std::string("AudioDevice: no sound device (") + SDL_GetError() +
                     "), using the dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (OpenMixer()) s.output = AudioOutput::Dummy;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (s.output == AudioOutput::Silent) {
        Log::Warning(std::string("AudioDevice: audio is off (") + SDL_GetError() + ")");
        if (s.mixInit) M().Quit();
        s.mixInit = false;
        return s.output;
    }
    // From here on the mixer is open. Close and ReleaseChunk go by this flag to know whether sound
    // may still be freed through it.
    s.sdlAudio = true;
    M().AllocateChannels(kChannels);
    // Voices from before a reopen must not match. nextTicket keeps counting across opens, so their
    // numbers do not come back either.
    std::fill(std::begin(s.tickets), std::end(s.tickets), 0);
    return s.output;
}

void AudioDevice::Prepare() {
    MixerLibrary::LoadInBackground();
}

void AudioDevice::Close() {
    auto& s = S();
    if (s.sdlAudio) {
        // The order matters: playback stops before the sound under it is freed, and the sound is
        // freed while the mixer is still open.
        M().HaltMusic();
        M().HaltChannel(-1);
        for (AudioClip* clip : s.decoded) Free(clip->chunk_, clip->streamed_);
        M().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (s.mixInit) M().Quit();
    s.decoded.clear();
    // Clips that failed under this open get another try under the next one.
    s.undecodable.clear();
    s.sdlAudio = s.mixInit = s.open = false;
    s.output = AudioOutput::Silent;
}

bool AudioDevice::IsOpen() {
    return S().open;
}

AudioOutput AudioDevice::Output() {
    return S().output;
}

void AudioDevice::EnsureOpen() {
    // An engine that is not initialized counts as headless, so playing a sound then opens no
    // device.
    if (!S().open) Open(!Engine::IsInitialized() || Engine::IsHeadless());
}

AudioVoice AudioDevice::Start(AudioClip& clip, bool loop, float volume) {
    EnsureOpen();
    auto& s = S();
    if (s.output == AudioOutput::Silent || s.undecodable.count(&clip)) return {};
    bool stream = Streams(clip);
    if (!clip.chunk_) {
        if (stream) {
            clip.chunk_ = M().LoadMUS(Content::PathOf(clip.path_).c_str());
            if (!clip.chunk_)
                Log::Error("AudioDevice: cannot open clip '" + clip.name() + "': " + SDL_GetError());
        } else {
            clip.chunk_ = Decode(clip, clip.path_, clip.memoryBytes_);
        }
        if (!clip.chunk_) {
            // Remembered so that a broken clip logs its error once and not on every play.
            s.undecodable.insert(&clip);
            return {};
        }
        clip.streamed_ = stream;
        s.decoded.insert(&clip);
    }
    if (clip.streamed_) {
        M().HaltMusic();  // one stream at a time: its voice goes stale below
        M().VolumeMusic(MixVolume(volume));
        // PlayMusic counts plays, so 1 is once; PlayChannelTimed below counts repeats, so 0 is
        // once. -1 loops forever in both.
        if (M().PlayMusic(static_cast<Mix_Music*>(clip.chunk_), loop ? -1 : 1) < 0) return {};
        s.tickets[kStreamChannel] = ++s.nextTicket;
        return {kStreamChannel, s.tickets[kStreamChannel]};
    }
    int channel = -1;
    // Takes the lowest idle channel. A paused channel still counts as playing, so paused voices
    // keep their place.
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!M().Playing(i)) channel = i;
    if (channel < 0) {
        // One warning a frame at most: a burst of sounds should not flood the log.
        if (s.lastBusyWarning != Time::frameCount) {
            s.lastBusyWarning = Time::frameCount;
            Log::Warning("AudioDevice: every channel is busy, clip '" + clip.name() + "' is not heard");
        }
        return {};
    }
    M().Volume(channel, MixVolume(volume));
    // The last -1 sets no time limit.
    if (M().PlayChannelTimed(channel, static_cast<Mix_Chunk*>(clip.chunk_), loop ? -1 : 0, -1) < 0) return {};
    // Issued only after the play succeeded; this is what makes the channel's earlier voice stale.
    s.tickets[channel] = ++s.nextTicket;
    return {channel, s.tickets[channel]};
}

bool AudioDevice::IsPlaying(const AudioVoice& voice) {
    if (!Current(voice)) return false;
    return IsStreamed(voice) ? M().PlayingMusic() != 0 : M().Playing(voice.channel) != 0;
}

void AudioDevice::Stop(const AudioVoice& voice) {
    if (!Current(voice)) return;
    if (IsStreamed(voice))
        M().HaltMusic();
    else
        M().HaltChannel(voice.channel);
}

void AudioDevice::Pause(const AudioVoice& voice) {
    if (!Current(voice)) return;
    if (IsStreamed(voice))
        M().PauseMusic();
    else
        M().Pause(voice.channel);
}

void AudioDevice::Resume(const AudioVoice& voice) {
    if (!Current(voice)) return;
    if (IsStreamed(voice))
        M().ResumeMusic();
    else
        M().Resume(voice.channel);
}

void AudioDevice::SetVolume(const AudioVoice& voice, float volume) {
    if (!Current(voice)) return;
    if (IsStreamed(voice))
        M().VolumeMusic(MixVolume(volume));
    else
        M().Volume(voice.channel, MixVolume(volume));
}

void AudioDevice::Record(AudioPlayRecord record) {
    auto& s = S();
    s.plays.push_back(std::move(record));
    if (s.plays.size() > kMaxRecords) s.plays.pop_front();
    ++s.playCount;
}

const std::deque<AudioPlayRecord>& AudioDevice::Plays() {
    return S().plays;
}

uint64_t AudioDevice::PlayCount() {
    return S().playCount;
}

void AudioDevice::ClearPlays() {
    S().plays.clear();
    S().playCount = 0;
}

void AudioDevice::ReleaseChunk(AudioClip& clip) {
    auto& s = S();
    // Must happen even when nothing was loaded: a new clip could get the same address and would be
    // refused as undecodable.
    s.undecodable.erase(&clip);
    if (!clip.chunk_) return;
    if (s.sdlAudio) Free(clip.chunk_, clip.streamed_);
    s.decoded.erase(&clip);
    clip.chunk_ = nullptr;
    clip.streamed_ = false;
}

}  // namespace Ombrix::Engine
