// The cost of one frame of the game without drawing (fixed steps, contact reports, component updates,
// routines, tweens, skeleton animation) on boards of 60, 100 and 120 resting fruits of mixed kinds, against
// raw Box2D stepping the same bodies (same radii, masses, surfaces, poses and velocities, the same container)
// with the same fixed-step accumulator: 60 frames a second, 50 steps a second. Both piles are kept awake.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "RawBox2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/routine/RoutineScheduler.h"

using namespace Ombrix::Engine;

namespace {

struct Current {
    BenchBoard::Board board;
    int count = 0;
    std::map<int, std::unique_ptr<b2World>> raw;
};

Current& Now() {
    static Current current;
    return current;
}

// The settled board's fruits and the container, in a world of their own.
std::unique_ptr<b2World> RawCopy(const BenchBoard::Board& board) {
    using L = BoardLayout;
    const PhysicsSettings& settings = PhysicsWorld::Get().settings;
    auto world = std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y));
    world->SetAllowSleeping(settings.allowSleep);
    float h = L::kWallTop - L::kFloorY, t = L::kWallThickness, w = L::kInnerHalfWidth;
    RawBox2D::AddBox(*world, {0.0f, L::kFloorY - t / 2}, {2 * w + 2 * t, t});
    RawBox2D::AddBox(*world, {-w - t / 2, L::kFloorY + h / 2}, {t, h + t});
    RawBox2D::AddBox(*world, {w + t / 2, L::kFloorY + h / 2}, {t, h + t});
    for (const BenchBoard::Placed& p : board.fruits) {
        if (!p.fruit->sceneObject()->activeInHierarchy()) continue;
        RigidBody2D* rb = p.fruit->rigibody;
        CircleCollider2D* collider = p.fruit->myCollider;
        b2Body* body = RawBox2D::AddBodyLike(*world, *rb);
        b2CircleShape circle;
        circle.m_radius = collider->radius();
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = rb->mass() / (b2_pi * circle.m_radius * circle.m_radius);
        fixture.friction = collider->material().friction;
        fixture.restitution = collider->material().bounciness;
        body->CreateFixture(&fixture);
    }
    return world;
}

// The game running with a settled board of `count` fruits, and its raw copy.
void EnsureBoard(int count) {
    Current& now = Now();
    if (now.count == count) return;
    if (now.count != 0) BenchBoard::StopGame(now.board);
    BenchBoard::StartGame(now.board, false);
    BenchBoard::Fill(now.board, count, true);
    now.count = count;
    now.raw[count] = RawCopy(now.board);
    int live = 0;
    for (Component* c : ComponentRegistry::All()) live += c && c->isActiveAndEnabled() ? 1 : 0;
    std::fprintf(stderr,
                 "board of %d: %d fruits on it, pile top %.2f (dead line %.2f)%s; %zu components, %d live, "
                 "%zu routines\n",
                 count, BenchBoard::ActiveFruits(now.board), BenchBoard::PileTop(now.board),
                 BoardLayout::kDeadY, now.board.lost ? ", LOST" : "", ComponentRegistry::Count(), live,
                 RoutineScheduler::Get().Count());
}

int AwakeFruits() {
    int awake = 0;
    for (const BenchBoard::Placed& p : Now().board.fruits)
        awake += p.fruit->sceneObject()->activeInHierarchy() && p.fruit->rigibody->IsAwake() ? 1 : 0;
    return awake;
}

void BM_GameFrame(benchmark::State& state) {
    EnsureBoard(int(state.range(0)));
    for (auto _ : state) Engine::Frame();
    state.counters["fruits"] = BenchBoard::ActiveFruits(Now().board);
    state.counters["awake"] = AwakeFruits();
}

// The engine's fixed-step accumulator for one headless frame, on the raw world.
void RawFrame(b2World& world, float& accumulator) {
    const PhysicsSettings& settings = PhysicsWorld::Get().settings;
    accumulator += Time::kHeadlessFrame;
    while (accumulator >= Time::fixedDeltaTime) {
        accumulator -= Time::fixedDeltaTime;
        world.Step(Time::fixedDeltaTime, settings.velocityIterations, settings.positionIterations);
    }
}

void BM_RawBox2D(benchmark::State& state) {
    EnsureBoard(int(state.range(0)));
    b2World& world = *Now().raw[int(state.range(0))];
    float accumulator = 0.0f;
    for (auto _ : state) RawFrame(world, accumulator);
    int fruits = 0, awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        ++fruits;
        awake += b->IsAwake() ? 1 : 0;
    }
    state.counters["fruits"] = fruits;
    state.counters["awake"] = awake;
}

// The engine's physics alone on the game's board (transform sync, Box2D, write-back, reports), frame by
// frame: what of a frame's cost over raw Box2D is physics, and what is the rest.
void BM_PhysicsOnly(benchmark::State& state) {
    EnsureBoard(int(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::Get();
    float accumulator = 0.0f;
    for (auto _ : state) {
        accumulator += Time::kHeadlessFrame;
        while (accumulator >= Time::fixedDeltaTime) {
            accumulator -= Time::fixedDeltaTime;
            world.Step(Time::fixedDeltaTime);
            world.DeliverReports();
        }
    }
}

// `frame` against a raw Box2D frame of the same board, in turns of half a second each, so that a busy machine
// slows both alike: the time shown is `frame`'s; `raw_us` is raw Box2D's and `ratio` `frame`'s over it.
template <typename Frame>
void InTurns(benchmark::State& state, Frame frame) {
    EnsureBoard(int(state.range(0)));
    b2World& world = *Now().raw[int(state.range(0))];
    constexpr int kTurn = 30;
    float accumulator = 0.0f;
    double game = 0.0, raw = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kTurn; ++i) frame();
        auto t1 = Clock::now();
        for (int i = 0; i < kTurn; ++i) RawFrame(world, accumulator);
        auto t2 = Clock::now();
        game += std::chrono::duration<double>(t1 - t0).count();
        raw += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kTurn);
    }
    double frames = double(state.iterations()) * kTurn;
    state.counters["raw_us"] = raw / frames * 1e6;
    state.counters["ratio"] = raw > 0.0 ? game / raw : 0.0;
    // Fruits that fell into the pile keep the wider boxes of their fall, so the game's world holds more
    // pairs than the raw copy, built at rest: Box2D's own share of the ratio.
    state.counters["contacts"] = PhysicsWorld::Get().ContactCount();
    state.counters["raw_contacts"] = world.GetContactCount();
}

// The game's whole frame without drawing.
void BM_Turns(benchmark::State& state) {
    InTurns(state, [] { Engine::Frame(); });
}

// The engine's physics alone: `ratio` is the physics wrapper's share.
void BM_PhysicsTurns(benchmark::State& state) {
    float accumulator = 0.0f;
    InTurns(state, [&accumulator] {
        PhysicsWorld& world = PhysicsWorld::Get();
        accumulator += Time::kHeadlessFrame;
        while (accumulator >= Time::fixedDeltaTime) {
            accumulator -= Time::fixedDeltaTime;
            world.Step(Time::fixedDeltaTime);
            world.DeliverReports();
        }
    });
}

BENCHMARK(BM_GameFrame)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOnly)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Turns)->Arg(60)->Arg(100)->Arg(120)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsTurns)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Prints the runs as usual and keeps each one's time per frame (the median when repeated) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                std::string args = run.run_name.args;
                times[run.run_name.function_name][args] = run.GetAdjustedRealTime();
                if (auto it = run.counters.find("ratio"); it != run.counters.end())
                    ratios[run.run_name.function_name][args] = it->second.value;
            }
        }
    }
    std::map<std::string, std::map<std::string, double>> times;
    std::map<std::string, std::map<std::string, double>> ratios;  // of the turns
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto& [args, game] : reporter.times["BM_GameFrame"]) {
        double raw = reporter.times["BM_RawBox2D"][args];
        if (game > 0 && raw > 0)
            std::printf("board %s: game frame %.1f us, raw Box2D %.1f us, ratio %.2f (target <= 1.10)\n",
                        args.c_str(), game, raw, game / raw);
    }
    for (auto& [args, ratio] : reporter.ratios["BM_Turns"])
        std::printf("board %s in turns: ratio %.2f (target <= 1.10)\n", args.c_str(), ratio);
    for (auto& [args, ratio] : reporter.ratios["BM_PhysicsTurns"])
        std::printf("board %s in turns, physics alone: ratio %.2f\n", args.c_str(), ratio);
    if (Now().count != 0) BenchBoard::StopGame(Now().board);
    benchmark::Shutdown();
    return 0;
}
