/*
 * Converts between the bytes of a WAVE file and interleaved 16-bit samples. Parse walks the chunks
 * after the 12-byte header, remembers what the format chunk says and returns at the first data
 * chunk. Encode writes a fixed 44-byte header and then the samples. Both build numbers byte by
 * byte in little-endian order, so the host's byte order does not matter.
 */
#include "engine/audio/WaveFile.h"

#include <algorithm>

namespace Ombrix::Engine {

namespace {
// Going through uint8_t stops a byte above 0x7F from sign-extending over the higher ones. The
// caller checks that four bytes are there.
uint32_t ReadU32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t ReadU16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::optional<WaveFile> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}
}  // namespace

std::optional<WaveFile> WaveFile::Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Fail(error, "not a RIFF/WAVE file");
    WaveFile wave;
    uint16_t format = 0, blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return Fail(error, "format chunk is too short");
            format = ReadU16(bytes, body);
            wave.channels = ReadU16(bytes, body + 2);
            wave.sampleRate = int(ReadU32(bytes, body + 4));
            blockAlign = ReadU16(bytes, body + 12);
            wave.bitsPerSample = ReadU16(bytes, body + 14);
            // The extensible layout keeps the actual format code 24 bytes into the chunk, hence
            // the 26 bytes needed. In a shorter chunk the code stays 0xFFFE and the data chunk is
            // refused as unsupported.
            if (format == kFormatExtensible && size >= 26 && body + 26 <= bytes.size())
                format = ReadU16(bytes, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "data chunk before the format chunk");
            if (format != kFormatPcm && format != kFormatFloat)
                return Fail(error, "unsupported sample format");
            if (wave.channels <= 0 || wave.sampleRate <= 0 || blockAlign == 0)
                return Fail(error, "bad format values");
            // A cut-off file may declare more data than it holds, so the size is capped at what is
            // left. The division drops a partial frame: 10 bytes at 4 per frame give 2 frames.
            size_t available = std::min<size_t>(size, bytes.size() - body);
            wave.frames = int64_t(available / blockAlign);
            if (format == kFormatPcm && wave.bitsPerSample == 16) {
                wave.samples.resize(size_t(wave.frames) * size_t(wave.channels));
                for (size_t i = 0; i < wave.samples.size(); ++i)
                    wave.samples[i] = int16_t(ReadU16(bytes, body + 2 * i));
            }
            return wave;
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 6 from the body.
        at = body + size + (size & 1);
    }
    return Fail(error, "no data chunk");
}

std::string WaveFile::Encode(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header, so it is 44 - 8 = 36 plus the data;
    // three samples give 42.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, uint16_t(channels));
    PutU32(out, uint32_t(sampleRate));
    PutU32(out, uint32_t(sampleRate * channels * 2));
    PutU16(out, uint16_t(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (int16_t s : samples) PutU16(out, uint16_t(s));
    return out;
}

}  // namespace Ombrix::Engine
