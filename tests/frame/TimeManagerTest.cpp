#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "frame/EventDispatcher.h"
#include "frame/TimeManager.h"

using namespace Ombrix;
using namespace Ombrix::Engine;

namespace {
class TimeManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventDispatcher::ClearAllListener();
        TimeManager::isPause = false;
        TimeManager::ResetHolds();
    }
    void TearDown() override {
        TimeManager::ResetHolds();
        EngineTest::TearDown();
        EventDispatcher::ClearAllListener();
    }
    void Post(EventID id) { EventDispatcher::PostEvent(id, nullptr, nullptr); }
};
}  // namespace

TEST_F(TimeManagerTest, PauseContinueAndResetDriveTheTimeScale) {
    TimeManager* tm = SceneObject::Create("TimeManager")->AddComponent<TimeManager>();
    EXPECT_FLOAT_EQ(tm->startFixedDeltaTime, 0.02f);
    Time::fixedDeltaTime = 0.025f;  // the step as the game set it up
    Frames(1);                      // subscribes and reads the step when it starts
    EXPECT_FLOAT_EQ(tm->startFixedDeltaTime, 0.025f);

    Post(EventID::PauseGame);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(TimeManager::isPause);
    EXPECT_TRUE(Logged("Timescale : 0"));
    float before = Time::time;
    Frames(3);
    EXPECT_EQ(Time::time, before);  // game time stands still

    Post(EventID::ContinueGame);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(TimeManager::isPause);

    Post(EventID::PauseGame);
    Time::fixedDeltaTime = 0.1f;
    Post(EventID::ResetTime);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(TimeManager::isPause);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.025f);

    tm->SetTimeScale(0.5f);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_EQ(logs.back().text, "Timescale : 0.5");
}

TEST_F(TimeManagerTest, ListensOnlyWhileTheRegisteredCopyLives) {
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<TimeManager>();
    SceneObject::Create("copy")->AddComponent<TimeManager>();
    Frames(2);
    for (EventID id : {EventID::PauseGame, EventID::ContinueGame, EventID::ResetTime})
        EXPECT_EQ(EventDispatcher::ListenerCount(id), 1u);  // the copy neither subscribed nor unsubscribed

    SceneObject::Destroy(first);
    Frames(1);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::PauseGame));
    Post(EventID::PauseGame);
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Destroyed before it ever started: nothing to remove, nothing logged.
    logs.clear();
    SceneObject::Destroy(SceneObject::Create("short")->AddComponent<TimeManager>()->sceneObject());
    Frames(1);
    EXPECT_TRUE(logs.empty());
}

// Two notices that stop the game, closed in the order they opened or the other way round: time runs again
// only once both are gone, at the scale the game had; a continue that comes while one is up waits for it.
TEST_F(TimeManagerTest, PauseHoldsEndTogetherWhateverTheOrder) {
    TimeManager* tm = SceneObject::Create("TimeManager")->AddComponent<TimeManager>();
    Frames(1);
    const int first = 0, second = 0;
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "closed in reverse" : "closed in order");
        tm->SetTimeScale(0.75f);
        TimeManager::HoldPause(&first);
        TimeManager::HoldPause(&second);
        TimeManager::HoldPause(&second);  // twice is once
        EXPECT_EQ(Time::timeScale, 0.0f);
        TimeManager::ReleasePause(reverse ? &second : &first);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_TRUE(TimeManager::IsPauseHeld());
        TimeManager::ReleasePause(reverse ? &second : &first);  // not held any more: nothing
        EXPECT_EQ(Time::timeScale, 0.0f);
        TimeManager::ReleasePause(reverse ? &first : &second);
        EXPECT_FALSE(TimeManager::IsPauseHeld());
        EXPECT_EQ(Time::timeScale, 0.75f);
    }

    // The game paused by its own menu under a notice: continuing while the notice is up keeps time stopped
    // and gives normal speed once it closes; a pause asked meanwhile stays after it.
    Post(EventID::PauseGame);
    TimeManager::HoldPause(&first);
    Post(EventID::ContinueGame);
    EXPECT_EQ(Time::timeScale, 0.0f);
    TimeManager::ReleasePause(&first);
    EXPECT_EQ(Time::timeScale, 1.0f);
    TimeManager::HoldPause(&first);
    Post(EventID::PauseGame);
    TimeManager::ReleasePause(&first);
    EXPECT_EQ(Time::timeScale, 0.0f);
}
