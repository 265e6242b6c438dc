/*
 * Gives audio tests a running scene with an AudioPlayer and an AudioManager, plus helpers that
 * read what the audio device recorded. SetUp resets the shared audio state, builds the two objects
 * and runs one frame, so a derived fixture should call it before adding objects of its own. Tests
 * then advance time with Seconds and compare the recorded plays and logs.
 */
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/AudioSettings.h"
#include "presentation/audio/MixerAudioManager.h"

// A headless scene with the audio player, its mixer and speakers, and the audio manager, started.
class AudioSceneTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings, recorded plays and haptic requests are static and outlive a test. Without
        // these resets, a vibration setting or vibrator flag changed by one test would carry over
        // into the next.
        Ombrix::Audio::AudioSettings::SetStore(nullptr);
        Ombrix::Audio::AudioSettings::ResetDefaults();
        Ombrix::Engine::AudioDevice::ClearPlays();
        Ombrix::Engine::Haptics::ClearRequests();
        Ombrix::Engine::Haptics::SetHasVibrator(true);
        BuildAudio();
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Closed after the base teardown, so the device outlasts that step.
        Ombrix::Engine::AudioDevice::Close();
    }

    void BuildAudio() {
        player = Ombrix::Audio::AudioPlayer::Create();
        manager =
            Ombrix::Engine::SceneObject::Create("AudioManager")->AddComponent<Ombrix::Audio::AudioManager>();
    }
    // These accessors go through player, which is null until BuildAudio has run.
    Ombrix::Audio::MixerAudioManager* mixer() const { return player->mixerAudioManager.Get(); }
    Ombrix::Engine::AudioSource* music() const { return player->musicSpeaker.Get(); }
    Ombrix::Engine::AudioSource* sound() const { return player->soundSpeaker.Get(); }

    // Names of the clips recorded since `from`.
    std::vector<std::string> Played(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& plays = Ombrix::Engine::AudioDevice::Plays();
        // Pass an earlier PlayCount() as `from` to get just the newer clips; a value at or past
        // the end gives an empty list.
        for (size_t i = from; i < plays.size(); ++i) out.push_back(plays[i].clip);
        return out;
    }
    size_t PlayCount() const { return Ombrix::Engine::AudioDevice::Plays().size(); }
    size_t LogCount(const std::string& text) const {
        size_t n = 0;
        // Counts log entries that contain the text, so an entry that repeats it still adds one.
        for (auto& l : logs) n += l.text.find(text) != std::string::npos;
        return n;
    }
    void Seconds(float seconds) {
        // RunFor is given a point on the unscaled clock: at 2 s, Seconds(0.5) asks for 2.5.
        Ombrix::Engine::Engine::RunFor(Ombrix::Engine::Time::unscaledTime + seconds);
    }

    Ombrix::Audio::AudioPlayer* player = nullptr;
    Ombrix::Audio::AudioManager* manager = nullptr;
};
