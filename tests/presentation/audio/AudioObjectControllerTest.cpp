/*
 * Plays sounds through an AudioObjectController that shares its scene object with an AudioSource,
 * and reads the outcome from the source's voices, the recorded plays and the log. The fixture
 * starts the whole audio scene first and then adds the source and controller, so game events
 * posted by a test reach a controller that has already run a frame. The last test leaves that pair
 * alone and drives SetAudioEnable on objects of its own.
 */
#include "AudioSceneTest.h"
#include "frame/EventDispatcher.h"
#include "presentation/audio/AudioObjectController.h"
#include "presentation/audio/SetAudioEnable.h"

using namespace Ombrix::Audio;
using Ombrix::EventDispatcher;
using Ombrix::Engine::AudioDevice;
using Ombrix::Engine::AudioSource;
using Ombrix::Engine::SceneObject;

namespace {
class AudioObjectControllerTest : public AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        // The source goes on before the controller and one frame follows, because a controller
        // that finds no source by then logs "AudioSource is Null".
        SceneObject* object = SceneObject::Create("Hum");
        source = object->AddComponent<AudioSource>();
        control = object->AddComponent<AudioObjectController>();
        Frames(1);
    }
    AudioSource* source = nullptr;
    AudioObjectController* control = nullptr;
};
}  // namespace

TEST_F(AudioObjectControllerTest, FollowsPauseAndMuteEventsUntilDestroyed) {
    // Taken after SetUp, so this controller is already counted, along with whatever else in the
    // audio scene listens for a pause. That is why the check after the destroy expects one fewer
    // and not zero.
    size_t listeners = EventDispatcher::ListenerCount(EventID::PauseGame);
    control->SetLoop(true);
    control->ShotAudioClip(eSoundName::Win, -1, 0.6f);
    EXPECT_EQ(control->Volume(), 0.6f);
    EXPECT_TRUE(control->IsPlaying());

    EventDispatcher::PostEvent(EventID::PauseGame, nullptr, nullptr);
    EXPECT_FALSE(control->IsPlaying());
    Seconds(5.0f);  // a looping sound, paused, is still there afterwards
    EventDispatcher::PostEvent(EventID::ContinueGame, nullptr, nullptr);
    EXPECT_TRUE(control->IsPlaying());
    EventDispatcher::PostEvent(EventID::Mute, nullptr, nullptr);
    EXPECT_TRUE(control->Mute());
    EventDispatcher::PostEvent(EventID::Unmute, nullptr, nullptr);
    EXPECT_FALSE(control->Mute());

    SceneObject::Destroy(control->sceneObject());
    Frames(1);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::PauseGame), listeners - 1);
    // Unmute has no other listener in this scene, so a leftover subscription would show up here as
    // a count of one.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::Unmute), 0u);
}

TEST_F(AudioObjectControllerTest, ShotReplacesWhatPlaysAndNoAddPlaysOver) {
    control->ShotAudioClip(eSoundName::Lose);
    control->ShotAudioClip(eSoundName::Victory);
    // The second shot takes the place of the first, which leaves one voice, while the NoAdd shot
    // below sounds on top and makes two.
    EXPECT_EQ(source->voiceCount(), 1u);
    EXPECT_EQ(source->clip->name(), "victory");
    control->ShotAudioClipNoAdd(eSoundName::Tick);
    EXPECT_EQ(source->voiceCount(), 2u);
    // The expected length is read from source->clip after Tick was played over it, so this also
    // shows that a NoAdd shot leaves the assigned clip alone.
    EXPECT_NEAR(control->LengthOfClip(eSoundName::Victory, 0), source->clip->length(), 1e-6f);
    control->ClearAudioClip();
    EXPECT_EQ(source->voiceCount(), 0u);
    EXPECT_EQ(source->clip, nullptr);

    control->SetSpatialBlend(3.0f);
    EXPECT_EQ(control->SpatialBlend(), 1.0f);
    control->SetSpatialBlend(-1.0f);
    EXPECT_EQ(control->SpatialBlend(), 0.0f);
}

TEST_F(AudioObjectControllerTest, PlayRequestsNeedAnActiveEnabledSource) {
    // This object has no AudioSource at all. The request made on it must return quietly, and the
    // play count at the end of the test covers it together with the two requests on the disabled
    // source.
    auto* lonely = SceneObject::Create("Lonely")->AddComponent<AudioObjectController>();
    Frames(1);
    EXPECT_TRUE(Logged("AudioSource is Null"));
    lonely->ShotAudioClip(eSoundName::Tick);

    source->SetEnabled(false);
    control->ShotAudioClip(eSoundName::Tick);
    control->ShotAudioClipNoAdd(eSoundName::Tick);
    EXPECT_TRUE(Logged("AudioSource is Disable"));
    EXPECT_EQ(PlayCount(), 0u);
}

TEST_F(AudioObjectControllerTest, FadeVolumeClampsReplacesAndCallsBack) {
    control->SetVolume(0.2f);
    int firstDone = 0, secondDone = 0;
    control->FadeVolume(0.0f, 1.0f, [&firstDone] { ++firstDone; });
    // Started while the first fade has not moved yet. The target of 2.0 is cut to 1.0, so halfway
    // through the half second the volume is 0.2 + 0.8 * 0.5 = 0.6; an uncut target would give 1.1.
    control->FadeVolume(2.0f, 0.5f, [&secondDone] { ++secondDone; });
    Seconds(0.25f);
    EXPECT_NEAR(control->Volume(), 0.6f, 0.05f);
    Seconds(0.3f);
    EXPECT_EQ(control->Volume(), 1.0f);
    EXPECT_EQ(secondDone, 1);
    // Runs past the full second the first fade would have needed, to show that a replaced fade
    // drops its callback and does not merely delay it.
    Seconds(1.0f);
    EXPECT_EQ(firstDone, 0);
}

TEST_F(AudioObjectControllerTest, SetAudioEnablePlaysOnEveryActivation) {
    struct Case {
        bool loop;
        bool oneShot;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.loop);
        SceneObject* object = SceneObject::Create("Sparkler");
        // Switched off before the components are added, so that the sound name, loop and blend are
        // in place when the first activation plays.
        object->SetActive(false);
        object->AddComponent<AudioSource>();
        object->AddComponent<AudioObjectController>();
        auto* enable = object->AddComponent<SetAudioEnable>();
        enable->soundName = eSoundName::Firework;
        enable->loop = c.loop;
        enable->spatialBlendStart = 0.5f;
        // Recorded plays pile up over both cases, so each case counts from its own start.
        size_t before = PlayCount();
        for (int i = 0; i < 2; ++i) {
            object->SetActive(true);
            Frames(1);
            object->SetActive(false);
        }
        ASSERT_EQ(PlayCount(), before + 2);
        const auto& play = AudioDevice::Plays().back();
        EXPECT_EQ(play.source, "Sparkler");
        EXPECT_EQ(play.loop, c.loop);
        EXPECT_EQ(play.oneShot, c.oneShot);
        EXPECT_EQ(object->GetComponent<AudioSource>()->spatialBlend, 0.5f);
    }
}
