/*
 * Runs the AudioManager against a simulated device and checks which clip plays, on which speaker
 * and at what level. A sound or music name is looked up in the manager's own asset and then in the
 * JSON table, one clip is drawn from its list, and the play is recorded by AudioDevice. Volumes go
 * to the mixer in decibels and to AudioSettings as plain values, which a newly built manager
 * applies when it starts. The content root, random sequence, settings and time scale are shared,
 * so cases set up or restore what they change.
 */
#include <filesystem>
#include <fstream>
#include <map>

#include "AudioSceneTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Random.h"
#include "engine/platform/Content.h"

using namespace Ombrix::Audio;
using Ombrix::Engine::AudioClip;
using Ombrix::Engine::AudioDevice;
using Ombrix::Engine::AudioMixer;
using Ombrix::Engine::Random;

namespace {
using AudioManagerTest = AudioSceneTest;

// The sample count is the length times the rate, so 0.1 seconds at 44100 gives 4410 zero samples.
std::shared_ptr<AudioClip> Silence(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<int16_t>(size_t(seconds * 44100), 0), 44100);
}
}  // namespace

TEST_F(AudioManagerTest, ShotsPlayOneClipOfTheNameOnTheSoundSpeakerAndOverlap) {
    manager->Shot(eSoundName::Pop1, 0.7f);
    ASSERT_EQ(PlayCount(), 1u);
    const auto& play = AudioDevice::Plays().back();
    // The name has two clips and the draw is not seeded here, so either one is right.
    EXPECT_TRUE(play.clip == "pop1_1" || play.clip == "pop1_2") << play.clip;
    EXPECT_EQ(play.source, "SoundSpeaker");
    EXPECT_EQ(play.group, "SFX");
    EXPECT_TRUE(play.oneShot);
    EXPECT_NEAR(play.volume, 0.7f, 1e-4f);

    manager->Shot(eSoundName::FruitDrop);
    manager->Shot(eSoundName::FruitDrop);
    EXPECT_EQ(PlayCount(), 3u);
    // The three shots were fired without a frame between them, and each keeps its own voice
    // instead of cutting off the one before.
    EXPECT_EQ(sound()->voiceCount(), 3u);

    // The index counts from 0, so 1 is the second clip.
    manager->ShotWithIndex(eSoundName::CollectCoin, 1, 0.5f);
    EXPECT_EQ(Played().back(), "collect_coin_2");
    manager->StopSFX();
    EXPECT_EQ(sound()->voiceCount(), 0u);

    // None is "no sound"; an index past the list is reported and plays nothing.
    logs.clear();
    manager->Shot(eSoundName::None);
    manager->ShotWithIndex(eSoundName::CollectCoin, 5);
    // The recorded plays are a history that StopSFX does not shorten: one, two and one make 4, and
    // the last two calls add nothing.
    EXPECT_EQ(PlayCount(), 4u);
    EXPECT_TRUE(Logged("CollectCoin has no clip 5"));
    EXPECT_FALSE(Logged("None"));
}

TEST_F(AudioManagerTest, RandomPicksAreEvenAndRepeatWithTheSeed) {
    // Seeding before the 400 draws makes the list depend on the seed alone.
    auto draw = [this](uint64_t seed) {
        Random::InitState(seed);
        std::vector<std::string> names;
        for (int i = 0; i < 400; ++i) names.push_back(manager->GetAudioClip(eSoundName::CollectCoin)->name());
        return names;
    };
    auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    std::map<std::string, int> counts;
    for (auto& n : first) ++counts[n];
    ASSERT_EQ(counts.size(), 2u);
    // An even split would be 200 each. The margin allows for chance, and the fixed seed 7 keeps
    // the result the same on every run.
    EXPECT_GT(counts["collect_coin_1"], 150);
    EXPECT_GT(counts["collect_coin_2"], 150);

    // A name with one clip takes no draw from the shared sequence.
    Random::InitState(3);
    // The first number after seeding is noted, then the same seed is used again with a shot in
    // between. If the shot had drawn a number, the next one would differ, and playing a click
    // could change other seeded results.
    uint64_t expected = Random::NextBits();
    Random::InitState(3);
    manager->Shot(eSoundName::ButtonClick);
    EXPECT_EQ(Random::NextBits(), expected);
}

TEST_F(AudioManagerTest, ItsOwnAssetComesBeforeTheTableAndTheFirstEntryWins) {
    auto mine = Silence("mine", 0.1f);
    auto second = Silence("second", 0.1f);
    manager->Serializers.soundAsset = {{"Tick", eSoundName::Tick, {mine}},
                                       {"Tick", eSoundName::Tick, {second}}};
    // The lookup still holds what was there before, so it is emptied and rebuilt from the asset
    // just assigned.
    manager->SoundTracks.clear();
    manager->UpdateKey();
    manager->Shot(eSoundName::Tick);
    // "mine" comes from the first of two entries with the same key. The second is ignored, not
    // added to the list of clips to draw from.
    EXPECT_EQ(Played(), std::vector<std::string>{"mine"});
    EXPECT_NEAR(manager->LengthOfAudioClip(eSoundName::Tick, 0), 0.1f, 1e-4f);
}

// Content with holes: a missing file, a table without the name, a damaged table.
TEST_F(AudioManagerTest, MissingClipsAndNamesLogAndPlayNothing) {
    auto folder = TestSupport::UniqueTempFolder("orchard_audio_missing");
    std::filesystem::create_directories(folder / "sounds");
    // 441 samples make a valid clip of 10 milliseconds. As a temporary, the stream is closed at
    // the end of the statement, so the file is complete before it is loaded.
    std::ofstream(folder / "sounds/ok.wav", std::ios::binary)
        << Ombrix::Engine::WaveFile::Encode(std::vector<int16_t>(441, 500), 44100);
    std::ofstream(folder / "AudioTable.json") << R"({"soundTracksSerializers": [
        {"key": "Pop1", "track": {"resourcePaths": ["sounds/missing.wav"]}},
        {"key": "Pop2", "track": {"resourcePaths": ["sounds/missing.wav", "sounds/ok.wav"]}},
        {"key": "Pop4", "track": {"resourcePaths": []}}]})";
    std::ofstream(folder / "Broken.json") << R"({"soundTracksSerializers": [)";
    // The manager was built before this line and still finds this folder's table, because the
    // table is not read until a clip is first asked for.
    Ombrix::Engine::Content::SetRoot(folder.string());

    manager->Shot(eSoundName::Pop1);
    EXPECT_TRUE(Logged("'sounds/missing.wav' was not found"));
    EXPECT_EQ(PlayCount(), 0u);

    manager->Shot(eSoundName::Pop2);
    // The missing file drops out of the list, so "ok", named after its file, is the only clip left
    // to draw.
    EXPECT_EQ(Played(), std::vector<std::string>{"ok"});

    // Listed with no clips: silent, and not an error.
    logs.clear();
    manager->Shot(eSoundName::Pop4);
    EXPECT_TRUE(logs.empty());

    // Not in the table: one error, however often it is asked for.
    manager->Shot(eSoundName::Pop3);
    manager->Shot(eSoundName::Pop3);
    EXPECT_EQ(LogCount("Pop3 is not in the audio table"), 1u);
    // Still the single play from Pop2.
    EXPECT_EQ(PlayCount(), 1u);

    // A second manager is needed because the first already has its table loaded. Its path can be
    // changed after the component is added, as long as that happens before the first request.
    auto* other = Ombrix::Engine::SceneObject::Create("Other")->AddComponent<AudioManager>();
    other->audioTablePath = "Broken.json";
    EXPECT_EQ(other->GetAudioClip(eMusicName::BGM), nullptr);
    EXPECT_TRUE(Logged("'Broken.json' is not valid JSON"));
    std::filesystem::remove_all(folder);
}

TEST_F(AudioManagerTest, VolumesGoToTheMixerInDecibelsAndIntoTheSettings) {
    struct Case {
        float value;
        float db;
    };
    // The level is 20 times the base-10 logarithm of the value, so 0.5 gives about -6.02. The
    // logarithm of 0 has no finite value, and the level stops at -80 instead.
    for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.0f, -80.0f}}) {
        SCOPED_TRACE(c.value);
        manager->SetMasterVolume(c.value);
        manager->SetMusicVolume(c.value);
        manager->SetSFXVolume(c.value);
        EXPECT_NEAR(mixer()->GetMasterLevel(), c.db, 1e-3f);
        EXPECT_NEAR(mixer()->GetMusicLevel(), c.db, 1e-3f);
        EXPECT_NEAR(mixer()->GetSoundLevel(), c.db, 1e-3f);
        EXPECT_EQ(music()->volume, c.value);
        EXPECT_EQ(AudioSettings::MasterVolume(), c.value);
        EXPECT_EQ(AudioSettings::MusicVolume(), c.value);
        EXPECT_EQ(AudioSettings::SoundFXVolume(), c.value);
    }

    manager->SetSFX(true);
    EXPECT_TRUE(AudioSettings::SoundFX());
    // The loop ended with a volume of 0, so switching effects on stores full volume again instead
    // of keeping the old value.
    EXPECT_EQ(AudioSettings::SoundFXVolume(), 1.0f);
    manager->Mute(true);
    EXPECT_TRUE(AudioSettings::MuteAll());
    EXPECT_EQ(mixer()->GetMasterLevel(), -80.0f);
    manager->Mute(false);
    EXPECT_FALSE(AudioSettings::MuteAll());
    // Unmuting sets the master to 0 dB, full level, although the loop above last set the master
    // volume to 0.
    EXPECT_EQ(mixer()->GetMasterLevel(), 0.0f);

    // Switching music off stores 0, so the next start applies silence.
    manager->SetMusicVolume(0.8f);
    manager->SetMusic(false);
    EXPECT_FALSE(AudioSettings::Music());
    EXPECT_EQ(AudioSettings::MusicVolume(), 0.0f);
    // Written straight to the settings, past the manager and mixer, so the matching level below
    // can only come from the new manager's start.
    AudioSettings::SetSoundFXVolume(0.25f);
    Ombrix::Engine::SceneObject::Destroy(player->sceneObject());
    Ombrix::Engine::SceneObject::Destroy(manager->sceneObject());
    // The destruction needs a frame to finish before a second set of audio objects is built.
    Frames(1);
    BuildAudio();
    Frames(1);
    EXPECT_EQ(mixer()->GetMusicLevel(), -80.0f);
    EXPECT_EQ(music()->volume, 0.0f);
    EXPECT_NEAR(mixer()->GetSoundLevel(), AudioMixer::LinearToDecibel(0.25f), 1e-4f);
}

TEST_F(AudioManagerTest, FadeMovesTheMusicLevelOnlyWhileMusicIsOn) {
    float target = AudioMixer::LinearToDecibel(0.3f);
    // 0.3 is about -10.46 dB. The fade is even in decibels and not in the plain value, so from 0
    // dB it stands near -5.23 after half its time.
    manager->Fade(0.3f, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(mixer()->GetMusicLevel(), target * 0.5f, 0.3f);
    // Paused game time does not hold the fade.
    Ombrix::Engine::Time::timeScale = 0.0f;
    // 0.5 and 0.55 seconds together go just past the one-second fade, and the second stretch runs
    // with game time stopped.
    Seconds(0.55f);
    EXPECT_NEAR(mixer()->GetMusicLevel(), target, 1e-4f);
    // The time scale is shared by the whole engine and would hold up whatever runs next on game
    // time.
    Ombrix::Engine::Time::timeScale = 1.0f;

    bool done = false;
    mixer()->FadeMusicVolume(1.0f, 0.2f, [&done] { done = true; });
    Seconds(0.25f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(mixer()->GetMusicLevel(), 0.0f, 1e-4f);

    manager->SetMusic(false);
    // With music off the fade is ignored, since raising the level would make music heard that the
    // player has switched off.
    manager->Fade(1.0f, 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(mixer()->GetMusicLevel(), -80.0f);
}

TEST_F(AudioManagerTest, MusicLoopsOnTheMusicSpeaker) {
    manager->PlayMusic(eMusicName::BGM);
    ASSERT_TRUE(music()->clip);
    EXPECT_TRUE(manager->IsSameMusicClip(manager->GetAudioClip(eMusicName::BGM, 0)));
    EXPECT_FALSE(manager->IsSameMusicClip(Silence("other", 1.0f)));
    EXPECT_EQ(AudioDevice::Plays().back().group, "Music");
    float length = manager->LengthOfAudioClip(eMusicName::BGM, 0);
    EXPECT_GT(length, 20.0f);

    Seconds(length + 3.0f);
    EXPECT_TRUE(music()->isPlaying());
    // After the clip's length plus 3 seconds, the position has wrapped round to 3 instead of
    // growing past the end.
    EXPECT_NEAR(music()->time(), 3.0f, 0.1f);
    manager->PauseMusic();
    EXPECT_FALSE(music()->isPlaying());
    manager->ResumeMusic();
    EXPECT_TRUE(music()->isPlaying());

    // With looping off the clip plays through once, so half a second past its length the speaker
    // has stopped by itself.
    manager->PlayMusic(eMusicName::BGM, false);
    Seconds(length + 0.5f);
    EXPECT_FALSE(music()->isPlaying());
    manager->StopMusic();
    EXPECT_EQ(music()->voiceCount(), 0u);
}
