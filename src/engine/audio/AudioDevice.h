#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace Ombrix::Engine {

class AudioClip;

enum class AudioOutput {
    Silent,  // headless, or no device could be opened: nothing sounds, everything else works
    Device,  // a real sound device
    Dummy,   // SDL's dummy driver: mixed and thrown away
};

// One sound started on the device: its mixer channel, and a ticket that goes stale once the channel is
// reused.
struct AudioVoice {
    int channel = -1;
    uint64_t ticket = 0;
    bool onDevice() const { return channel >= 0; }
};

// What was asked to play, in every output mode (tests read it; headless runs have nothing else).
struct AudioPlayRecord {
    std::string clip;     // clip name
    std::string source;   // name of the source's scene object
    std::string group;    // output mixer group, empty when none
    float volume = 1.0f;  // linear, after the source and its groups
    bool loop = false;
    bool oneShot = false;
    int64_t frame = 0;
};

// The sound output on SDL_mixer. Owns only SDL's audio subsystem (never video). Never fails the game:
// with no sound card it falls back to the dummy driver, then to silence.
class AudioDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kFrequency = 44100;
    static constexpr size_t kMaxRecords = 1024;
    // File clips at least this long (music) are streamed from their file on SDL_mixer's music stream
    // instead of decoded whole; one plays at a time, a new one replaces it.
    static constexpr float kStreamSeconds = 10.0f;
    static constexpr int kStreamChannel = kChannels;  // the voice channel of the streamed clip

    // Headless opens no device at all.
    static AudioOutput Open(bool headless);
    // Loads SDL_mixer on a thread of its own for an Open to come (a window's, once its first frame is shown).
    static void Prepare();
    static void Close();
    static bool IsOpen();
    static AudioOutput Output();
    // Opens once on first use if nobody did: silent when the engine runs headless.
    static void EnsureOpen();

    // Starts `clip` on a free channel at linear `volume` (0..1). A voice off the device when silent, out of
    // channels or the clip cannot be decoded.
    static AudioVoice Start(AudioClip& clip, bool loop, float volume);
    static bool IsPlaying(const AudioVoice& voice);
    // The voice plays from its file, not from decoded samples.
    static bool IsStreamed(const AudioVoice& voice) { return voice.channel == kStreamChannel; }
    static void Stop(const AudioVoice& voice);
    static void Pause(const AudioVoice& voice);
    static void Resume(const AudioVoice& voice);
    static void SetVolume(const AudioVoice& voice, float volume);

    static void Record(AudioPlayRecord record);
    // The latest plays, oldest first (at most kMaxRecords).
    static const std::deque<AudioPlayRecord>& Plays();
    // Plays recorded since the last ClearPlays, including those dropped from the list.
    static uint64_t PlayCount();
    static void ClearPlays();

private:
    friend class AudioClip;
    static void ReleaseChunk(AudioClip& clip);
};

}  // namespace Ombrix::Engine
