/*
 * Checks the shipped audio table and the clip files it names, reading them from the content
 * directory. The fixture loads the table for each test, and CheckClip applies the format and
 * loudness limits shared by effects and music. The tests then add their own limits: length, quiet
 * ends and unique files for effects, and length, file size and a smooth loop point for the music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/audio/WaveFile.h"
#include "engine/platform/Content.h"
#include "presentation/audio/AudioTable.h"
#include "presentation/audio/eMusicName.h"
#include "presentation/audio/eSoundName.h"

using namespace Ombrix::Audio;
using Ombrix::Engine::Content;
using Ombrix::Engine::WaveFile;

namespace {
class SoundContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(ORCHARD_CONTENT_DIR);
        auto loaded = AudioTable::Load();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use table
        // without checking it.
        ASSERT_TRUE(loaded);
        table = *loaded;
    }

    // Checks one clip file: 16-bit mono PCM at an expected rate, audible, unclipped.
    WaveFile CheckClip(const std::string& path) {
        SCOPED_TRACE(path);
        auto bytes = Content::ReadText(path);
        EXPECT_TRUE(bytes);
        // ASSERT macros cannot be used in a function that returns a value, so failures are
        // recorded and an empty WaveFile is returned. Callers must look at samples before using
        // front() or back().
        if (!bytes) return {};
        std::string why;
        auto wave = WaveFile::Parse(*bytes, &why);
        EXPECT_TRUE(wave) << why;
        if (!wave) return {};
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->bitsPerSample, 16);
        EXPECT_TRUE(wave->sampleRate == 44100 || wave->sampleRate == 22050) << wave->sampleRate;
        EXPECT_FALSE(wave->samples.empty());
        int peak = 0;
        // Worked out in int, where the lowest 16-bit sample, -32768, has a positive counterpart.
        for (int16_t s : wave->samples) peak = std::max(peak, std::abs(int(s)));
        // The floor of 1 keeps a silent clip from reaching log10(0); it comes out near -90 dB and
        // fails as too quiet. The accepted window, -20 to -1 dB, means a peak between about 3277
        // and 29204.
        double peakDb = 20.0 * std::log10(std::max(peak, 1) / 32767.0);
        EXPECT_GT(peakDb, -20.0) << "too quiet";
        EXPECT_LT(peakDb, -1.0) << "too close to clipping";
        return *wave;
    }

    AudioTable table;
};
}  // namespace

TEST_F(SoundContentTest, EverySoundNameHasGoodClips) {
    // Shared by all the names, so a file used under two different names is reported as well as one
    // repeated within a name.
    std::set<std::string> seen;
    for (eSoundName name : AllSoundNames()) {
        if (name == eSoundName::None) continue;
        std::string key(ToString(name));
        SCOPED_TRACE(key);
        const TrackAudio* track = table.FindSound(key);
        ASSERT_TRUE(track);
        ASSERT_FALSE(track->resourcePaths.empty());
        for (const auto& path : track->resourcePaths) {
            EXPECT_TRUE(seen.insert(path).second) << path << " is listed twice";
            WaveFile wave = CheckClip(path);
            // CheckClip has already reported this clip.
            if (wave.samples.empty()) continue;
            // Stricter than CheckClip, which also lets 22050 Hz through.
            EXPECT_EQ(wave.sampleRate, 44100);
            EXPECT_LT(wave.LengthSeconds(), 2.5f);
            // Effects start and end at rest: no click.
            EXPECT_LT(std::abs(int(wave.samples.front())), 200);
            EXPECT_LT(std::abs(int(wave.samples.back())), 200);
        }
    }
    // Names with variants, so a repeated sound does not sound the same each time.
    EXPECT_GE(table.FindSound("CollectCoin")->resourcePaths.size(), 2u);
    EXPECT_GE(table.FindSound("Pop1")->resourcePaths.size(), 2u);
    // The table holds names of the enumeration only.
    for (const auto& entry : table.soundTracksSerializers)
        EXPECT_TRUE(SoundNameFromString(entry.key)) << entry.key;
}

TEST_F(SoundContentTest, TheMusicIsACalmSeamlessLoopOfReasonableSize) {
    const TrackAudio* track = table.FindMusic(std::string(ToString(eMusicName::BGM)));
    ASSERT_TRUE(track);
    ASSERT_EQ(track->resourcePaths.size(), 1u);
    const std::string& path = track->resourcePaths[0];
    WaveFile wave = CheckClip(path);
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_GE(wave.LengthSeconds(), 20.0f);
    EXPECT_LE(wave.LengthSeconds(), 40.0f);
    // 16-bit mono at 22050 Hz takes 44100 bytes a second, so even 40 s, about 1.76 million bytes,
    // stays below the limit of 2097152. At 44100 Hz the limit is reached before 24 s.
    EXPECT_LT(std::filesystem::file_size(Content::PathOf(path)), 2u * 1024 * 1024);

    // The step across the loop point is no bigger than the steps inside the music.
    int largestStep = 0;
    for (size_t i = 1; i < wave.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(wave.samples[i] - wave.samples[i - 1]));
    // When the clip loops, the last sample is followed by the first, so that pair is held to the
    // same measure as neighbours inside the clip.
    EXPECT_LE(std::abs(wave.samples.front() - wave.samples.back()), largestStep);
}
