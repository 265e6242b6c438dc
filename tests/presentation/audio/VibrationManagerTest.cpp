/*
 * Asks a VibrationManager for vibrations and compares the millisecond values that reach Haptics.
 * The requests are cleared by the base fixture, so each test can compare the whole list.
 */
#include "AudioSceneTest.h"
#include "presentation/audio/VibrationManager.h"

using namespace Ombrix::Audio;
using Ombrix::Engine::Haptics;

namespace {
class VibrationManagerTest : public AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        vibration = Ombrix::Engine::SceneObject::Create("Vibration")->AddComponent<VibrationManager>();
        Frames(1);
    }
    VibrationManager* vibration = nullptr;
};
}  // namespace

TEST_F(VibrationManagerTest, EachTypeAsksForItsMilliseconds) {
    EXPECT_TRUE(Haptics::IsInitialized());
    for (HapticType type : {HapticType::Sort, HapticType::Medium, HapticType::Hard, HapticType::None})
        vibration->Vibrate(type);
    // Four calls leave three requests, because None asks for nothing.
    EXPECT_EQ(Haptics::Requests(), (std::vector<int>{50, 100, 150}));
}

TEST_F(VibrationManagerTest, NothingWhileTheSettingIsOffOrThereIsNoVibrator) {
    AudioSettings::SetVibrate(false);
    vibration->Vibrate(HapticType::Hard);
    // Turned back on so that the missing vibrator is the sole reason the next call is blocked.
    AudioSettings::SetVibrate(true);
    Haptics::SetHasVibrator(false);
    vibration->Vibrate(HapticType::Hard);
    EXPECT_TRUE(Haptics::Requests().empty());
    Haptics::SetHasVibrator(true);
    vibration->Vibrate(HapticType::Sort);
    // A single 50 also shows that the two blocked calls were not kept for later.
    EXPECT_EQ(Haptics::Requests(), std::vector<int>{50});
}
