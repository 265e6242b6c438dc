/*
 * Finds sound files in the content folder, reads their rate, channel count and length from the raw
 * bytes, and shares the resulting clips through a cache. Load goes from cache to path lookup to
 * probe and stores a clip only after all of them succeed, so a failed path is tried again on the
 * next call. Create bypasses the cache and keeps its samples as an encoded file in memory. The
 * playable sound is attached to a clip later by AudioDevice.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Ombrix::Engine {

namespace {
struct Probe {
    int frequency = 0;
    int channels = 0;
    int64_t frames = 0;
};

// Little-endian read, byte by byte, so neither alignment nor host byte order matters. The uint8_t
// casts keep bytes above 127 from sign-extending. Callers must have checked that at + 3 is in
// range.
uint32_t U32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// Ogg Vorbis: rate and channels from the identification header on the first page, the length from the
// granule position of the last page.
std::optional<Probe> ProbeOgg(std::string_view bytes, std::string* error) {
    if (bytes.size() < 27 || bytes.substr(0, 4) != "OggS") {
        *error = "not an Ogg file";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table that follows the 27-byte page header: with 1
    // entry the packet starts at 28.
    size_t segments = uint8_t(bytes[26]);
    size_t packet = 27 + segments;
    // The 16 bytes reach to the end of the sample rate, the last field read below (offsets 12 to
    // 15).
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || bytes.substr(packet + 1, 6) != "vorbis") {
        *error = "no Vorbis identification header";
        return std::nullopt;
    }
    Probe probe;
    probe.channels = uint8_t(bytes[packet + 11]);
    probe.frequency = int(U32(bytes, packet + 12));
    // Searching from the back finds the last page without walking the others; 14 bytes cover its
    // granule position at offsets 6 to 13.
    size_t last = bytes.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > bytes.size()) {
        *error = "truncated Ogg page";
        return std::nullopt;
    }
    int64_t granule = int64_t(uint64_t(U32(bytes, last + 6)) | uint64_t(U32(bytes, last + 10)) << 32);
    // A granule of -1 means that no packet ends on that page; the clip then gets length 0.
    probe.frames = granule > 0 ? granule : 0;
    if (probe.channels <= 0 || probe.frequency <= 0) {
        *error = "bad Vorbis header values";
        return std::nullopt;
    }
    return probe;
}

std::optional<Probe> ProbeBytes(std::string_view bytes, std::string* error) {
    if (bytes.substr(0, 4) == "OggS") return ProbeOgg(bytes, error);
    auto wave = WaveFile::Parse(bytes, error);
    if (!wave) return std::nullopt;
    return Probe{wave->sampleRate, wave->channels, wave->frames};
}

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

std::string ResolvePath(const std::string& path) {
    if (std::filesystem::path(path).has_extension()) return path;
    for (const char* ext : {".wav", ".ogg"})
        if (Content::Exists(path + ext)) return path + ext;
    // Neither file exists: the path goes back as given, and Load's own check reports it.
    return path;
}
}  // namespace

// The device keeps raw pointers to clips, so it has to forget this one before the memory goes.
AudioClip::~AudioClip() {
    AudioDevice::ReleaseChunk(*this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    // Keyed by where the file is, so a change of content folder never serves a stale clip.
    auto& cache = Cache();
    std::string key = Content::PathOf(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string resolved = ResolvePath(path);
    if (!Content::Exists(resolved)) {
        Log::Error("AudioClip: '" + path + "' was not found in the content folder");
        return nullptr;
    }
    auto bytes = Content::ReadText(resolved);
    if (!bytes) return nullptr;
    std::string why;
    auto probe = ProbeBytes(*bytes, &why);
    if (!probe) {
        Log::Error("AudioClip: '" + resolved + "' is not a usable WAV or OGG file (" + why + ")");
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::filesystem::path(resolved).stem().string();
    clip->path_ = resolved;
    clip->frequency_ = probe->frequency;
    clip->channels_ = probe->channels;
    clip->frames_ = probe->frames;
    cache[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, const std::vector<int16_t>& samples,
                                             int frequency, int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    clip->channels_ = channels > 0 ? channels : 1;
    // A frame is one sample per channel: 88200 stereo samples make 44100 frames, 1 s at 44100 Hz.
    clip->frames_ = int64_t(samples.size()) / clip->channels_;
    clip->memoryBytes_ = WaveFile::Encode(samples, clip->frequency_, clip->channels_);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace Ombrix::Engine
