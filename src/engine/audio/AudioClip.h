#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ombrix::Engine {

// A sound asset: WAV or OGG, loaded from the content folder by path and cached. Clips are shared;
// the device decodes a clip the first time it plays it.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // "sounds/pop_1.wav"; a path without extension tries ".wav" then ".ogg". The same path gives the same
    // clip. A missing or damaged file logs an error and gives null.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip made from 16-bit samples in memory (generated sounds, tests).
    static std::shared_ptr<AudioClip> Create(const std::string& name, const std::vector<int16_t>& samples,
                                             int frequency, int channels = 1);
    // Forgets cached clips; clips still held elsewhere live on.
    static void ClearCache();

    // The file name without folder and extension, or the name given to Create.
    const std::string& name() const { return name_; }
    // Content path it was loaded from; empty for a clip made in memory.
    const std::string& path() const { return path_; }
    float length() const { return frequency_ > 0 ? float(double(frames_) / frequency_) : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t samples() const { return frames_; }

private:
    friend class AudioDevice;
    AudioClip() = default;

    std::string name_;
    std::string path_;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::string memoryBytes_;  // the encoded file, for clips made in memory
    void* chunk_ = nullptr;    // decoded (or opened, when streamed) for the device; owned by AudioDevice
    bool streamed_ = false;    // chunk_ is a music stream
};

}  // namespace Ombrix::Engine
