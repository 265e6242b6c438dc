/*
 * Tests loading sounds from WAV and Ogg files, against files written into a temporary content
 * folder. The tests write bytes below that folder, load them by relative path through AudioClip
 * and check the clip, or the logged reason for a null result. The WAV bytes come from the engine's
 * own encoder, and the Ogg bytes are built by hand with just the two pages needed for the length.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Engine;

namespace {
class AudioClipTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = TestSupport::UniqueTempFolder("orchard_clip");
        std::filesystem::create_directories(folder / "sounds");
        Content::SetRoot(folder.string());
    }
    void TearDown() override {
        // Load returns the same clip for the same path, so clips from this folder must not stay
        // cached for a later test that reuses the path.
        AudioClip::ClearCache();
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(folder / path, std::ios::binary) << bytes;
    }
    std::filesystem::path folder;
};

std::string Le32(uint32_t v) {
    std::string s;
    // Lowest byte first: 48000 is 0xBB80 and gives 80 BB 00 00.
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
}

// The first and last pages of an Ogg Vorbis stream, as much as the length probe reads.
std::string FakeVorbis(int channels, uint32_t rate, uint64_t lastGranule) {
    std::string first = "OggS";
    first += std::string(1, '\0') + std::string(1, '\x02') + std::string(8, '\0') + std::string(12, '\0');
    first += std::string(1, '\x01') + std::string(1, '\x1e');  // one segment of 30 bytes
    first += std::string(1, '\x01') + "vorbis" + Le32(0) + std::string(1, char(channels)) + Le32(rate);
    // The fields so far take 1 + 6 + 4 + 1 + 4 = 16 of the packet's 30 bytes; zeros fill the rest.
    first += std::string(30 - 16, '\0');
    std::string last = "OggS";
    // The last page's granule position is the total count of samples per channel, so 96000 at
    // 48000 Hz means 2 seconds.
    last += std::string(1, '\0') + std::string(1, '\x04') + Le32(uint32_t(lastGranule)) +
            Le32(uint32_t(lastGranule >> 32)) + std::string(12, '\0') + std::string(1, '\0');
    return first + std::string(100, 'x') + last;
}
}  // namespace

TEST_F(AudioClipTest, WaveRoundTripAndCaching) {
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    std::string bytes = WaveFile::Encode(samples, 22050, 2);
    auto wave = WaveFile::Parse(bytes);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->sampleRate, 22050);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->frames, 3);
    EXPECT_EQ(wave->samples, samples);

    Write("sounds/ding.wav", WaveFile::Encode(std::vector<int16_t>(4410, 100), 44100));
    auto clip = AudioClip::Load("sounds/ding.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "ding");
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(AudioClip::Load("sounds/ding.wav"), clip);
    // Without an extension the loader finds the file too.
    EXPECT_EQ(AudioClip::Load("sounds/ding")->path(), "sounds/ding.wav");
}

TEST_F(AudioClipTest, OggLengthComesFromTheHeaders) {
    Write("sounds/theme.ogg", FakeVorbis(2, 48000, 96000));
    auto clip = AudioClip::Load("sounds/theme.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_NEAR(clip->length(), 2.0f, 1e-6f);
}

TEST_F(AudioClipTest, MissingOrDamagedFilesLogAndGiveNull) {
    // The cuts below fall at 30, ten bytes into the 16-byte format data that starts after 12 + 8
    // header bytes, and at 36, right after it.
    std::string wave = WaveFile::Encode(std::vector<int16_t>(100, 1), 44100);
    struct Case {
        const char* path;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"sounds/none.wav", "", "was not found"},
        {"sounds/empty.wav", "-", "not a usable WAV or OGG"},
        {"sounds/text.wav", "hello, I am not a sound", "not a RIFF/WAVE file"},
        {"sounds/cut.wav", wave.substr(0, 30), "format chunk is too short"},
        {"sounds/nodata.wav", wave.substr(0, 36), "no data chunk"},
        {"sounds/bad.ogg", "OggS" + std::string(40, '\0'), "no Vorbis identification header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The none.wav row has no bytes, so its file is not written and the load finds nothing.
        if (!c.bytes.empty()) Write(c.path, c.bytes);
        logs.clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(Logged(c.message));
    }
}
