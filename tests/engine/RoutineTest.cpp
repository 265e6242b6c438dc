#include <cmath>
#include <iterator>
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

namespace {
struct Wake {
    int64_t frame;
    int who;
    bool operator==(const Wake&) const = default;
};

// Wakes `rounds` times from a timed wait of `seconds`.
Routine Timed(std::vector<Wake>* log, int who, float seconds, bool realtime, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        if (realtime) {
            co_await WaitForSecondsRealtime{seconds};
        } else {
            co_await WaitForSeconds{seconds};
        }
        log->push_back({Time::frameCount, who});
    }
}

// The same waits asked every frame, by the rule a timed wait follows.
Routine Asked(std::vector<Wake>* log, int who, float seconds, bool realtime, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        double until = (realtime ? Time::unscaledTimeAsDouble : Time::timeAsDouble) + seconds;
        co_await WaitUntil{[until, realtime] {
            double now = realtime ? Time::unscaledTimeAsDouble : Time::timeAsDouble;
            return now + RoutineScheduler::kTimeSlack >= until;
        }};
        log->push_back({Time::frameCount, who});
    }
}

struct Pair {
    float seconds;
    bool realtime;
    int rounds;
    int64_t startFrame;  // started from an update in this frame (0: before the first frame)
    int64_t stopFrame;   // both stopped from an update in this frame (0: never)
};

// Starts and stops the pairs from its update, so some start in the frame the walk comes to.
class PairStarter : public Component {
public:
    std::vector<Pair> pairs;
    std::vector<Wake>* log = nullptr;
    std::vector<RoutineHandle> handles;
    std::vector<int> rank;  // of each routine, in the order started
    int started = 0;

    void StartPair(size_t i) {
        const Pair& p = pairs[i];
        rank[2 * i] = started++;
        rank[2 * i + 1] = started++;
        handles[2 * i] = StartRoutine(Timed(log, int(2 * i), p.seconds, p.realtime, p.rounds));
        handles[2 * i + 1] = StartRoutine(Asked(log, int(2 * i + 1), p.seconds, p.realtime, p.rounds));
    }
    void Update() override {
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i].startFrame == Time::frameCount) StartPair(i);
            if (pairs[i].stopFrame == Time::frameCount) {
                handles[2 * i].Stop();
                handles[2 * i + 1].Stop();
                EXPECT_FALSE(handles[2 * i].IsRunning());
            }
        }
    }
};
}  // namespace

// Timed waits are parked until they are over: each must end in the very frame a wait asked every frame
// ends in, under changing time scales (0 among them), and routines due in one frame resume in the order
// they were started.
TEST_F(RoutineTest, TimedWaitsEndInTheFramesOfAWaitAskedEveryFrame) {
    const float third = 1.0f / 3.0f;
    const std::vector<Pair> pairs = {
        {0.0f, false, 40, 0, 0},    {0.0f, true, 40, 5, 0},    {1.0f / 60.0f, false, 30, 0, 0},
        {0.0166f, false, 30, 3, 0}, {0.0167f, true, 30, 0, 0}, {0.02f, false, 30, 7, 0},
        {0.05f, false, 20, 0, 0},   {0.2f, false, 12, 0, 0},   {0.2f, true, 12, 2, 0},
        {0.2f, false, 12, 11, 60},  {third, false, 10, 0, 0},  {third, true, 10, 9, 0},
        {0.5f, false, 8, 1, 0},     {1.0f, false, 4, 0, 0},    {1.0f, true, 4, 0, 75},
        {0.75f, false, 6, 4, 120},  {0.001f, false, 50, 0, 0}, {0.1f, false, 20, 13, 20},
        {2.5f, false, 2, 0, 0},     {0.0f, false, 10, 17, 19},
    };
    // The time scale of each stretch of frames, in turn.
    const struct {
        int frames;
        float scale;
    } scales[] = {{20, 1.0f},  {15, 0.5f}, {25, 0.0f}, {10, 2.0f},
                  {30, 0.37f}, {5, 0.0f},  {40, 1.0f}, {60, 3.0f}};

    std::vector<Wake> log;
    Host* host = MakeHost();
    auto* starter = host->sceneObject()->AddComponent<PairStarter>();
    starter->pairs = pairs;
    starter->log = &log;
    starter->handles.resize(2 * pairs.size());
    starter->rank.resize(2 * pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].startFrame == 0) starter->StartPair(i);
    for (const auto& s : scales) {
        Time::timeScale = s.scale;
        Frames(s.frames);
    }

    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        std::vector<int64_t> timed, asked;
        for (const Wake& w : log) {
            if (w.who == int(2 * i)) timed.push_back(w.frame);
            if (w.who == int(2 * i + 1)) asked.push_back(w.frame);
        }
        EXPECT_FALSE(timed.empty());
        EXPECT_EQ(timed, asked);
        if (pairs[i].stopFrame != 0) {
            ASSERT_FALSE(timed.empty());
            EXPECT_LT(timed.back(), pairs[i].stopFrame);
            EXPECT_LT(int(timed.size()), pairs[i].rounds);
        }
    }
    const std::vector<int>& rank = starter->rank;
    for (size_t i = 1; i < log.size(); ++i) {
        if (log[i].frame != log[i - 1].frame) continue;
        EXPECT_LT(rank[size_t(log[i - 1].who)], rank[size_t(log[i].who)]) << "frame " << log[i].frame;
    }
}

namespace {
Routine WaitFor(float seconds, int* woke) {
    co_await WaitForSeconds{seconds};
    ++*woke;
}

Routine Instant(std::vector<std::string>* log) {
    log->push_back("child");
    co_return;
}

Routine AwaitInstant(std::vector<std::string>* log) {
    co_await Instant(log);
    log->push_back("parent");
}

bool Never() {
    return false;
}

Routine Until(WaitCondition condition, bool* woke) {
    WaitUntil wait{
        std::move(condition)};  // a named wait: a temporary that owns memory is freed twice by g++ 12
    co_await wait;
    *woke = true;
}
}  // namespace

// A wait that can never end (not a number of seconds) holds back no other.
TEST_F(RoutineTest, AWaitOfNoNumberOfSecondsNeverEndsAndHoldsNoOtherBack) {
    Host* host = MakeHost();
    int never = 0, soon = 0;
    RoutineHandle stuck = host->StartRoutine(WaitFor(std::nanf(""), &never));
    host->StartRoutine(WaitFor(0.1f, &soon));
    host->StartRoutine(WaitFor(0.3f, &soon));
    Engine::RunFor(0.5f);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(soon, 2);
    EXPECT_TRUE(stuck.IsRunning());
    stuck.Stop();
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

// A routine awaited that ends without waiting hands back to its caller at once.
TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceGoesOnAtOnce) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(AwaitInstant(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

// Conditions of every kind are asked: a small lambda, one too large to be kept in place, a plain function;
// no condition at all is over at once.
TEST_F(RoutineTest, ConditionsOfEveryKindAreAsked) {
    Host* host = MakeHost();
    int frames = 0;
    const std::string name(64, 'x');
    struct Case {
        const char* what;
        WaitCondition condition;
        bool wakes;
    };
    Case cases[] = {
        {"small lambda", WaitCondition([&frames] { return frames >= 3; }), true},
        {"large lambda", WaitCondition([name, &frames] { return name.size() == 64 && frames >= 3; }), true},
        {"function", WaitCondition(&Never), false},
        {"null function", WaitCondition(static_cast<bool (*)()>(nullptr)), true},
        {"none", WaitCondition(), true},
    };
    bool woke[std::size(cases)] = {};
    for (size_t i = 0; i < std::size(cases); ++i) host->StartRoutine(Until(cases[i].condition, &woke[i]));
    for (; frames < 5; ++frames) Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(woke[i], cases[i].wakes) << cases[i].what;
}
