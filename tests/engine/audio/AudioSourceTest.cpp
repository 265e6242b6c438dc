#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace Ombrix::Engine;

namespace {
// A clip of `seconds` of a quiet tone, made in memory.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    std::vector<int16_t> samples(size_t(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 100) * 20 - 1000);
    return AudioClip::Create(name, samples, 44100);
}

class AudioSourceTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioDevice::ClearPlays();
        mixer = AudioMixer::CreateDefault();
        source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->outputAudioMixerGroup = mixer->FindGroup("SFX");
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioDevice::Close();
    }

    // Runs frames for `seconds` more of unscaled time.
    void Seconds(float seconds) { Engine::RunFor(Time::unscaledTime + seconds); }

    std::shared_ptr<AudioMixer> mixer;
    AudioSource* source = nullptr;
};
}  // namespace

TEST_F(AudioSourceTest, HeadlessPlaysAreRecordedWithTheirLevels) {
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Silent);
    mixer->SetFloat("MasterVolume", AudioMixer::LinearToDecibel(0.5f));
    source->volume = 0.8f;
    source->clip = Tone("hum", 1.0f);
    source->loop = true;
    source->Play();
    auto coin = Tone("coin", 0.2f);
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(coin, 0.5f);  // one-shots overlap

    const auto& plays = AudioDevice::Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "hum");
    EXPECT_EQ(plays[0].source, "Speaker");
    EXPECT_EQ(plays[0].group, "SFX");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_NEAR(plays[0].volume, 0.4f, 1e-4f);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_NEAR(plays[1].volume, 0.2f, 1e-4f);
    EXPECT_EQ(source->voiceCount(), 3u);

    // Muted and silent groups still record, at level 0.
    source->mute = true;
    source->PlayOneShot(coin);
    EXPECT_EQ(plays.back().volume, 0.0f);
}

TEST_F(AudioSourceTest, ClipsEndAfterTheirLengthLoopsGoOnAndPauseHolds) {
    source->clip = Tone("short", 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0u);

    source->loop = true;
    source->Play();
    Seconds(3.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.5f);

    // Paused time does not count, and the game's time scale does not pause sound.
    source->loop = false;
    source->Play();
    Seconds(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Seconds(2.0f);
    EXPECT_EQ(source->voiceCount(), 1u);
    source->UnPause();
    Time::timeScale = 0.0f;
    Seconds(0.1f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopAndDeactivationEndEverySound) {
    source->clip = Tone("main", 5.0f);
    source->Play();
    source->PlayOneShot(Tone("extra", 5.0f));
    source->Stop();
    EXPECT_EQ(source->voiceCount(), 0u);

    source->Play();
    source->PlayOneShot(Tone("extra", 5.0f));
    source->sceneObject()->SetActive(false);
    EXPECT_EQ(source->voiceCount(), 0u);
    // An inactive source plays nothing.
    size_t before = AudioDevice::Plays().size();
    source->Play();
    source->PlayOneShot(Tone("extra", 1.0f));
    EXPECT_EQ(AudioDevice::Plays().size(), before);
    EXPECT_FALSE(source->isPlaying());
}

// With a device that cannot open (here: a driver that does not exist), the dummy driver takes over and
// sound goes through SDL_mixer's channels.
TEST_F(AudioSourceTest, FallsBackToTheDummyDriverAndPlaysOnChannels) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOutput output = AudioDevice::Open(false);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(output, AudioOutput::Dummy);
    EXPECT_TRUE(Logged("using the dummy driver"));

    source->clip = Tone("long", 5.0f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Tone("blip", 3.0f));
    // Files from the content folder decode on the device too.
    auto pop = AudioClip::Load("sounds/pop1_1.wav");
    ASSERT_TRUE(pop);
    source->PlayOneShot(pop);
    EXPECT_FALSE(Logged("cannot decode"));
    EXPECT_EQ(source->voiceCount(), 3u);
    Frames(2);
    EXPECT_GE(source->voiceCount(), 2u);  // the short pop may be over: the dummy device runs in real time
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Silent);
}

// Music is played from its file on the music stream, not decoded whole onto a channel; one stream plays at a
// time, and the voice a newer one replaced stops counting as playing (and cannot stop the newer one).
TEST_F(AudioSourceTest, LongFileClipsStreamOneAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput output = AudioDevice::Open(false);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(output, AudioOutput::Dummy);

    auto music = AudioClip::Load("sounds/bgm.wav");
    auto pop = AudioClip::Load("sounds/pop1_1.wav");
    ASSERT_TRUE(music && pop);
    ASSERT_GE(music->length(), AudioDevice::kStreamSeconds);
    AudioVoice first = AudioDevice::Start(*music, true, 0.5f);
    EXPECT_TRUE(AudioDevice::IsStreamed(first));
    EXPECT_TRUE(AudioDevice::IsPlaying(first));
    AudioVoice effect = AudioDevice::Start(*pop, false, 1.0f);
    ASSERT_TRUE(effect.onDevice());
    EXPECT_FALSE(AudioDevice::IsStreamed(effect));
    // Short clips in memory stay on the channels, however long.
    AudioVoice tone = AudioDevice::Start(*Tone("long tone", 12.0f), true, 1.0f);
    EXPECT_FALSE(AudioDevice::IsStreamed(tone));
    EXPECT_FALSE(Logged("cannot"));

    AudioDevice::Pause(first);
    EXPECT_TRUE(AudioDevice::IsPlaying(first));  // paused is still under way, as on a channel
    AudioDevice::Resume(first);
    AudioDevice::SetVolume(first, 0.2f);

    AudioVoice second = AudioDevice::Start(*music, true, 0.5f);
    ASSERT_TRUE(AudioDevice::IsStreamed(second));
    EXPECT_FALSE(AudioDevice::IsPlaying(first));
    AudioDevice::Stop(first);
    EXPECT_TRUE(AudioDevice::IsPlaying(second));
    AudioDevice::Stop(second);
    EXPECT_FALSE(AudioDevice::IsPlaying(second));

    // Through a source: a looping music clip plays on until stopped.
    source->clip = music;
    source->loop = true;
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    AudioDevice::Close();
}
