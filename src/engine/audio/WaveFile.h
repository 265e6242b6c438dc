#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ombrix::Engine {

// RIFF/WAVE files of 16-bit PCM: what the sound tools write and what tests read back.
class WaveFile {
public:
    int sampleRate = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    // Interleaved samples; filled only for 16-bit PCM.
    std::vector<int16_t> samples;
    // Sample frames in the data chunk, whatever the sample format.
    int64_t frames = 0;

    float LengthSeconds() const { return sampleRate > 0 ? float(double(frames) / sampleRate) : 0.0f; }

    // Reads the header and, for 16-bit PCM, the samples. On failure returns nothing and says why in `error`.
    static std::optional<WaveFile> Parse(std::string_view bytes, std::string* error = nullptr);
    // The bytes of a 16-bit PCM file.
    static std::string Encode(const std::vector<int16_t>& samples, int sampleRate, int channels = 1);
};

}  // namespace Ombrix::Engine
