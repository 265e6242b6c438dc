#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

using namespace Ombrix::Engine;

namespace {
class Host : public Component {};

Routine Counter(int* ticks, float seconds, bool realtime) {
    for (;;) {
        if (realtime) {
            co_await WaitForSecondsRealtime{seconds};
        } else {
            co_await WaitForSeconds{seconds};
        }
        ++*ticks;
    }
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await NextFrame{};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent end");
}

struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

Routine Guarded(bool* cleaned) {
    Guard g{cleaned};
    co_await WaitForSeconds{100.0f};
}

Routine CountFrames(int* ticks, int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        ++*ticks;
    }
}

// Stops another routine from inside the frame's walk over the routines.
Routine StopAfter(RoutineHandle* victim, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    victim->Stop();
}

class RoutineTest : public TestSupport::EngineTest {
protected:
    Host* MakeHost() { return SceneObject::Create("host")->AddComponent<Host>(); }
};
}  // namespace

TEST_F(RoutineTest, ScaledWaitsStopWithTimeScaleZeroRealtimeWaitsDoNot) {
    Host* host = MakeHost();
    int scaled = 0, real = 0;
    host->StartRoutine(Counter(&scaled, 0.5f, false));
    host->StartRoutine(Counter(&real, 0.5f, true));
    Engine::RunFor(1.05f);
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(real, 2);
    Time::timeScale = 0.0f;
    Engine::RunFor(3.05f);
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(real, 6);
}

TEST_F(RoutineTest, DeactivationStopsOwnedRoutinesAndRunsCleanup) {
    Host* host = MakeHost();
    bool cleaned = false;
    int ticks = 0;
    RoutineHandle h = host->StartRoutine(Counter(&ticks, 0.1f, false));
    host->StartRoutine(Guarded(&cleaned));
    EXPECT_TRUE(h.IsRunning());
    host->sceneObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(cleaned);
    host->sceneObject()->SetActive(true);
    Engine::RunFor(1.0f);
    EXPECT_EQ(ticks, 0);
    // An inactive object cannot start a routine.
    host->sceneObject()->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(Counter(&ticks, 0.1f, false)));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, HandleStopsOneRoutineEarly) {
    Host* host = MakeHost();
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Counter(&a, 0.1f, false));
    host->StartRoutine(Counter(&b, 0.1f, false));
    Engine::RunFor(0.25f);
    ha.Stop();
    Engine::RunFor(1.0f);
    EXPECT_EQ(a, 2);
    EXPECT_GE(b, 9);
}

// Many routines ending in every way, in any order: each handle goes on naming its own routine.
TEST_F(RoutineTest, HandlesKeepNamingTheirOwnRoutinesAmongMany) {
    Host* host = MakeHost();
    constexpr int kCount = 40;
    std::vector<int> ticks(kCount, 0);
    std::vector<RoutineHandle> handles;
    // Routine i runs i + 1 frames, then ends by itself.
    for (int i = 0; i < kCount; ++i)
        handles.push_back(host->StartRoutine(CountFrames(&ticks[size_t(i)], i + 1)));
    RoutineHandle stopper = host->StartRoutine(StopAfter(&handles[30], 5));
    Engine::RunFrames(3);
    for (int i = 36; i < kCount; ++i) handles[size_t(i)].Stop();  // from outside, out of order
    handles[35].Stop();
    Engine::RunFrames(kCount + 2);

    for (int i = 0; i < kCount; ++i) {
        int expected = i == 30 ? 5 : i >= 35 ? 3 : i + 1;
        EXPECT_EQ(ticks[size_t(i)], expected) << "routine " << i;
        EXPECT_FALSE(handles[size_t(i)].IsRunning()) << "routine " << i;
    }
    EXPECT_FALSE(stopper.IsRunning());
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);

    // Ids go on growing; a new routine is found by its own handle, not an old one's.
    int late = 0;
    RoutineHandle fresh = host->StartRoutine(CountFrames(&late, 2));
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_FALSE(handles[0].IsRunning());
    Engine::RunFrames(3);
    EXPECT_EQ(late, 2);
    EXPECT_FALSE(fresh.IsRunning());
}

namespace {
Routine StartLater(Host* host, int* ticks, RoutineHandle* started) {
    co_await NextFrame{};
    *started = host->StartRoutine(CountFrames(ticks, 3));
}
}  // namespace

TEST_F(RoutineTest, TheFrameWalkSkipsWhatWasStoppedOrStartedDuringIt) {
    Host* host = MakeHost();
    // The stopper comes first in the walk: its victim, further on, does not run in the frame it is stopped.
    RoutineHandle victim;
    int victimTicks = 0;
    host->StartRoutine(StopAfter(&victim, 2));
    victim = host->StartRoutine(CountFrames(&victimTicks, 10));
    // A routine started from inside the walk runs to its first wait, and on from the next frame.
    int lateTicks = 0;
    RoutineHandle late;
    host->StartRoutine(StartLater(host, &lateTicks, &late));

    Engine::RunFrames(1);
    EXPECT_EQ(victimTicks, 1);
    EXPECT_TRUE(late.IsRunning());
    EXPECT_EQ(lateTicks, 0);
    Engine::RunFrames(1);
    EXPECT_EQ(victimTicks, 1);
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_EQ(lateTicks, 1);
    Engine::RunFrames(5);
    EXPECT_EQ(lateTicks, 3);
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}
